#include "left_files.h"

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
    files.push_back({shownPath, contents, {}});
}

void LeftFiles::notRemoved(const QString& shownPath, Contents contents, const QString& reason)
{
    files.push_back({shownPath, contents, reason});
}

QString LeftFiles::sentences() const
{
    std::vector<Left> ordered = files;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Left& one, const Left& other) { return one.contents < other.contents; });
    QStringList sentences;
    for (const Left& left : ordered) {
        sentences.append(left.reason.isEmpty()
                             ? QStringLiteral("%1 is kept in \"%2\".").arg(subject(left.contents), left.path)
                             : QStringLiteral("%1 is left behind in \"%2\": %3.")
                                   .arg(subject(left.contents), left.path, left.reason));
    }
    return sentences.join(u' ');
}

QString withLeftFiles(const QString& message, const LeftFiles& left)
{
    return left.isEmpty() ? message : message + QStringLiteral(". ") + left.sentences();
}

}
