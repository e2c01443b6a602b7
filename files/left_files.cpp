/*
 * Records the files a save leaves on the disk and words them for the user. Recording only appends;
 * the ordering and wording happen when sentences is called, and withLeftFiles puts the result
 * after an error's text.
 */
#include "files/left_files.h"

#include <QStringList>
#include <algorithm>

namespace orvanel {

namespace {

QString subject(Contents contents)
{
    switch (contents) {
    case Contents::olderFile:
        return QStringLiteral("The older file");
    case Contents::newText:
        return QStringLiteral("The new text");
    case Contents::partOfOlderFile:
        return QStringLiteral("Part of the older file");
    case Contents::partOfNewText:
        break;
    }
    return QStringLiteral("Part of the new text");
}

}

void LeftFiles::kept(const QString& shownPath, Contents contents)
{
    files.push_back({shownPath, contents, true, {}});
}

void LeftFiles::notRemoved(const QString& shownPath, Contents contents, const QString& reason)
{
    files.push_back({shownPath, contents, false, reason});
}

QString LeftFiles::sentences() const
{
    // Sorts a copy, because this method is const. The order is that of the Contents values, whole
    // texts before parts, and files with equal contents stay in the order recorded.
    std::vector<Left> ordered = files;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Left& one, const Left& other) { return one.contents < other.contents; });
    QStringList sentences;
    for (const Left& left : ordered) {
        // One arg call fills all three places at once, so a path that contains "%1" is not
        // substituted again.
        const QString where = QStringLiteral("%1 is %2 \"%3\"")
                                  .arg(subject(left.contents), left.kept ? u"kept in" : u"left behind in", left.path);
        sentences.append(left.reason.isEmpty() ? where + u'.' : where + QStringLiteral(": ") + left.reason + u'.');
    }
    return sentences.join(u' ');
}

QString withLeftFiles(const QString& message, const LeftFiles& left)
{
    return left.isEmpty() ? message : message + QStringLiteral(". ") + left.sentences();
}

}
