// What a read or a save that fails throws: the text the user will see, such as
// "Cannot create file "%s". %s" or "Stream write error".
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace orvanel {

class FileError : public std::exception {
public:
    explicit FileError(QString message);
    const QString& message() const noexcept { return text; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

}
