// The program's one kind of failure that is not a refusal: it carries the text the user will
// see. The files and the conversion throw kinds of it; their callers catch this one type.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace orvanel {

class Error : public std::exception {
public:
    explicit Error(QString message);
    const QString& message() const noexcept { return text; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

}
