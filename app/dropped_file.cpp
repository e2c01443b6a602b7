#include "app/dropped_file.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace orvanel {

std::optional<QString> droppedFileName(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    // Written as the system writes paths, as the open dialog gives them.
    return QDir::toNativeSeparators(urls.front().toLocalFile());
}

}
