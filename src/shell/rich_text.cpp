/*
 * Writes GBK report lines into a QTextEdit, converting each to Unicode and giving it its own
 * colour in a fixed font.
 */
#include "shell/rich_text.h"

#include <QTextCursor>

#include "shell/text_boundary.h"

namespace langhe::ui {

void appendRichLine(QTextEdit* box, const std::string& gbk, std::uint32_t colour) {
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("宋体")});
    format.setFontPointSize(9);
    // The colour is read as 0xRRGGBB, so 0xFF0000 gives red.
    format.setForeground(QColor::fromRgb(colour));
    cursor.insertText(fromGbk(gbk), format);
    // The new block carries the same character format, so each call leaves an empty final block
    // ready for the next line.
    cursor.insertBlock(QTextBlockFormat(), format);
}

void writeRichText(QTextEdit* box, const RichText& lines) {
    box->clear();
    for (const RichLine& line : lines) appendRichLine(box, line.text, line.colour);
}

}  // namespace langhe::ui
