/*
 * Creates a file under a random name beside the target, fills it, and then hands it over by a hard
 * link, a rename or a close for ReplaceFileW. Each of the three goes through makeDurable first, so
 * the target's name never gets text that was not flushed. What happens at the end hangs on
 * refusal, kept and done, which settle reads, and the destructor too where settle was not reached.
 */
#include "temporary_file_windows.h"

#include "file_system_calls_windows.h"
#include "file_writes_windows.h"
#include "own_files_windows.h"

#include <QRandomGenerator>
#include <algorithm>
#include <vector>

namespace orvanel {

QString besideName(const QString& target, const QString& ending)
{
    const qsizetype folderEnd = target.lastIndexOf(u'\\') + 1;
    // The 5 stands for the tilde and a four-character ending: "curves.txt" has 10 characters, so 5
    // digits make a name of 10 again. "a.txt" still gets 3 digits, and long names stop at the 8
    // that a 32-bit number fills.
    const int digits = static_cast<int>(std::clamp<qsizetype>(target.size() - folderEnd - 5, 3, 8));
    const QString random = QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0');
    return target.left(folderEnd) + u'~' + random.right(digits) + ending;
}

TemporaryFile::TemporaryFile(const QString& target)
{
    const FileSystemCalls& calls = fileSystemCalls();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = besideName(target, QStringLiteral(".tmp"));
        file.reset(calls.createFile(wideText(name), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.isOpen()) {
            refusal = ERROR_SUCCESS;
            // Where the file system cannot mark it, the settling below still removes it.
            marked = markForDeletion(file.get(), true);
            return;
        }
        refusal = ::GetLastError();
        // Only a taken name is worth another try; any other refusal would meet the next name too.
        if (refusal != ERROR_FILE_EXISTS && refusal != ERROR_ALREADY_EXISTS)
            return;
    }
}

TemporaryFile::~TemporaryFile()
{
    if (refusal != ERROR_SUCCESS || done || kept)
        return;
    if (file.isOpen())
        markForDeletion(file.get(), true);
    file.close();
    removeFile(name);
}

void TemporaryFile::write(std::span<const QByteArrayView> pieces)
{
    writePieces(file.get(), pieces);
}

void TemporaryFile::makeDurable()
{
    // The flush comes before the mark is lifted, so a kill between the two still removes the file.
    if (file.isOpen() && (!fileSystemCalls().flushFileBuffers(file.get()) || (marked && !markForDeletion(file.get(), false))))
        throwWriteError();
    marked = false;
}

DWORD TemporaryFile::linkAs(const QString& target)
{
    // A file marked for deletion takes no new link. done stays unset, since the temporary name
    // still exists beside the link and can be removed without harming it.
    makeDurable();
    return fileSystemCalls().createHardLink(wideText(target), wideText(name), nullptr) ? ERROR_SUCCESS
                                                                                      : ::GetLastError();
}

DWORD TemporaryFile::renameTo(const QString& target)
{
    makeDurable();
    // The system's own form of the name: "\??\C:\..." for "\\?\C:\...".
    const QString systemName = target.startsWith(u"\\\\?\\") ? QStringLiteral("\\??\\") + target.mid(4) : target;
    const auto nameBytes = static_cast<DWORD>(systemName.size() * sizeof(wchar_t));
    // The structure already holds one character of the name, so the zeroed buffer has room for a
    // closing null, which FileNameLength leaves out.
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameBytes;
    std::copy_n(wideText(systemName), systemName.size(), rename->FileName);
    if (!fileSystemCalls().setFileInformation(file.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
        return ::GetLastError();
    // From here the open handle is the target itself: without done, settle or the destructor would
    // delete it.
    done = true;
    file.close();
    return ERROR_SUCCESS;
}

FileIdentity TemporaryFile::closeForReplace()
{
    makeDurable();
    FileIdentity identity;
    // A file marked for deletion could not be opened again, and ReplaceFileW opens it.
    if (!identityOf(file.get(), identity) || !file.close())
        throwWriteError();
    return identity;
}

void TemporaryFile::settle(std::span<const QByteArrayView> pieces, LeftFiles& left)
{
    if (refusal != ERROR_SUCCESS || done)
        return;
    // Set before the work, so that the destructor does not repeat it.
    done = true;
    if (kept) {
        file.close();
        keepOwnFile(name, Contents::newText, left);
        return;
    }
    // Through the creating handle first, which may delete it where no other handle may.
    if (file.isOpen())
        markForDeletion(file.get(), true);
    file.close();
    removeOwnFile(name, pieces, Contents::newText, Contents::partOfNewText, left);
}

}
