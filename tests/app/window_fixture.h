// The real window, shown offscreen, driven through clicks, with scripted dialogs and boxes
// and the application's handler for unexpected errors routed into the same log.
#pragma once

#include "app/tf_press_curves.h"
#include "scripted_dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

class QAbstractButton;

namespace orvanel::testing {

// What the user sees of the window's state, for "unchanged" and state comparisons.
struct Look {
    QString leftBox;
    QString densityFileName;
    QString realFileName;
    bool buildEnabled;
    QString rightBox;
    QString pressCurveFilename;
    friend bool operator==(const Look&, const Look&) = default;
};
std::ostream& operator<<(std::ostream& out, const Look& look);

inline const QString leftBoxInitialLine = QStringLiteral("Curve2 or Curve3 CGATS File");
inline const QString rightBoxInitialLine = QStringLiteral("Wasatch Press Curves File (pressCurves)");
inline const QString inputErrorBox = QStringLiteral("error box: G7 CGATS (input) file error.");
inline const QString inputMissingBox = QStringLiteral("error box: G7 CGATS (input) file missing.");
inline const QString saveErrorBox = QStringLiteral("error box: Wasatch pressCurves file save error.");

// Two data lines: 0 % (all channels 0) and 50 % (C 45, M 47, Y 46, K 52).
QByteArray twoPatchCurve();
// Its press-curves lines in Standard mode, as the right box shows them.
QString twoPatchStandardText();

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    void click(QAbstractButton* button);
    // Open, answering the dialog with the path (encoding entry "ANSI" unless given).
    void open(const QString& path, int encodingIndex = 0);
    // Build, answering the save dialog with the path, or cancelling it.
    void build(const std::optional<QString>& saveAs);
    void selectMode(CurveType curveType);
    Look look() const;
    Look emptyLook(const QString& pressCurveFilename = QStringLiteral("pressCurves")) const;
    QString file(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    TfPressCurves window{dialogs};
};

}

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << qPrintable(text) << '"';
}
