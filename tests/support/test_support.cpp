/*
 * Builds a curve file's text around the caller's data lines, which come without line ends and are
 * not checked against the six columns, so malformed rows pass through as given.
 */
#include "test_support.h"

namespace orvanel::testing {

QByteArray curveFile(const std::vector<QByteArray>& dataLines)
{
    QByteArray text = "Curve3 CGATS.17\r\n"
                      "NUMBER_OF_FIELDS\t6\r\n"
                      "BEGIN_DATA_FORMAT\r\n"
                      "SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\r\n"
                      "END_DATA_FORMAT\r\n"
                      "BEGIN_DATA\r\n";
    for (const QByteArray& line : dataLines)
        text += line + "\r\n";
    text += "END_DATA\r\n";
    return text;
}

}
