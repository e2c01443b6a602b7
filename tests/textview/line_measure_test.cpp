// The rows of lines that fonts other than the box's own draw, against Qt's layout of each line.
#include "text_box.h"
#include "textview/line_measure.h"

#include <QTextLayout>
#include <QTextLine>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(LineMeasure, RowsAreThoseQtLaysOut)
{
    struct Row {
        const char* name;
        QString line;
    };
    const QString devanagari = u"\u0928\u092e\u0938\u094d\u0924\u0947"_s;
    const Row rows[] = {
        {"Japanese", u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 0.5 \u66f2\u7dda"_s},
        // No font here has Devanagari: its run is in Qt's box font alone, spaces and digits too.
        {"Devanagari", devanagari + u" \u0926\u0941\u0928\u093f\u092f\u093e 0.5 \u0915\u094d\u0937"_s},
        {"digits before Devanagari join its run", u"0.5 "_s + devanagari},
        {"an emoji before Devanagari joins its run", u"\U0001F600 "_s + devanagari},
        {"a Latin word beside Devanagari", u"WAVE "_s + devanagari + u" 0.5"_s},
        {"Hebrew beside Devanagari", u"\u05e9\u05dc\u05d5\u05dd "_s + devanagari},
        // The leading is what reaches above the highest ascent, not the greatest leading.
        {"Japanese beside Devanagari", u"\u65e5\u672c "_s + devanagari},
        {"a Devanagari sign after a Latin letter joins its run", u"WAVE a\u094d"_s},
        {"a tab and digits in a Japanese run", u"\u65e5\u672c\t0.5"_s},
    };
    QFont font(u"Sans Serif"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QStringList lines;
    for (const Row& row : rows)
        lines.append(row.line);
    LineMeasure measure(font, 80);
    measure.measure(StringListSource(lines));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        QTextLayout layout(lines[i], font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        layout.endLayout();
        EXPECT_EQ(measure.rowHeight(i), line.height());
        EXPECT_EQ(measure.rowAscent(i), line.ascent());
    }
}

}
}
