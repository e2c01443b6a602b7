#include "converter.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanel-convert"));
    return orvanel::runConverter(QCoreApplication::arguments());
}
