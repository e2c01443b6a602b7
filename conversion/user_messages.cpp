/*
 * Builds a three-line message whose first line depends on the value given, while the other two
 * stay the same.
 */
#include "conversion/user_messages.h"

#include "base/settings.h"

namespace orvanel {

QString userMessageText(UserMessage message)
{
    QString firstLine;
    switch (message) {
    case UserMessage::InputError: firstLine = QStringLiteral("G7 CGATS (input) file error."); break;
    case UserMessage::InputMissing: firstLine = QStringLiteral("G7 CGATS (input) file missing."); break;
    case UserMessage::SaveError: firstLine = QStringLiteral("Wasatch pressCurves file save error."); break;
    }
    // fromUtf16 is given no length here, so the address must end with a NUL unit.
    return firstLine + u'\r' + QStringLiteral("Press the Help Button or") + u'\r'
        + QStringLiteral("Contact ") + QString::fromUtf16(supportEmailAddress)
        + QStringLiteral(" for assistance");
}

}
