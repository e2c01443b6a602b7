// The files of a save's own that stay on the disk after it, and the sentences that name each one
// with what it holds. Both bodies of the save fill it, so that both say the same.
#pragma once

#include <QString>
#include <vector>

namespace orvanel {

enum class Contents { olderFile, newText, partOfOlderFile, partOfNewText };

class LeftFiles {
public:
    // A file the save keeps on purpose: it may hold the only whole copy of a text.
    void kept(const QString& shownPath, Contents contents);
    // A file the save could not remove, with the system's reason (none where the system reported
    // it removed while its name still holds it).
    void notRemoved(const QString& shownPath, Contents contents, const QString& reason);

    bool isEmpty() const { return files.empty(); }
    // "The older file is kept in "…". The new text is left behind in "…": <reason>.", the older
    // file first; empty when nothing is left.
    QString sentences() const;

private:
    struct Left {
        QString path;
        Contents contents;
        bool kept;
        QString reason;
    };
    std::vector<Left> files;
};

// A failed save's message followed by the sentences that name what it left, if any.
QString withLeftFiles(const QString& message, const LeftFiles& left);

}
