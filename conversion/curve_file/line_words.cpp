/*
 * Rejoins a line's words with single spaces, dropping all other characters: "K: -1.5" gives "K
 * 1.5".
 */
#include "conversion/line_words.h"

#include "words.h"

#include <QStringList>

namespace orvanel {

QString wordsOfLine(QStringView line)
{
    WordList words;
    SplitTextIntoWords(line, words);
    QStringList texts;
    for (int i = 0; i < words.count(); ++i)
        texts.append(words.at(i).toString());
    return texts.join(u' ');
}

}
