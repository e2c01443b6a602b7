#include "dropped_file.h"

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
    return urls.front().toLocalFile();
}

}
