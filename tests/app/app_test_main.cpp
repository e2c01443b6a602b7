// The window tests need one application object for the whole run, the program's own.
#include "app/error_handling_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The expected texts are written with the point as decimal separator.
    qputenv("LC_ALL", "C");
    orvanel::ErrorHandlingApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
