// Stands in for the web browser: records the addresses the program asks to open.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace orvanel::testing {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

}
