// The extended-length form the file calls take names in: made absolute by the system's rules
// first, since the form itself takes every character literally.

#include "windows_text.h"

#include <QDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

TEST(ExtendedLengthPath, NamesAreMadeAbsoluteAndPrefixed)
{
    struct Row {
        QString name;
        QString expected;
    };
    const Row rows[] = {
        {u"C:\\folder\\..\\pressCurves"_s, u"\\\\?\\C:\\pressCurves"_s},
        {u"C:/folder/./pressCurves"_s, u"\\\\?\\C:\\folder\\pressCurves"_s},
        {u"C:\\folder\\pressCurves. "_s, u"\\\\?\\C:\\folder\\pressCurves"_s},
        {u"\\\\server\\share\\pressCurves"_s, u"\\\\?\\UNC\\server\\share\\pressCurves"_s},
        {u"\\\\?\\C:\\pressCurves"_s, u"\\\\?\\C:\\pressCurves"_s},
        {u"pressCurves"_s, u"\\\\?\\"_s + QDir::toNativeSeparators(QDir::current().filePath(u"pressCurves"_s))},
    };
    for (const Row& row : rows)
        EXPECT_EQ(extendedLengthPath(row.name), row.expected) << row.name.toStdString();
}

}
}
