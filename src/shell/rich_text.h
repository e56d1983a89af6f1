// Writing coloured report lines into a rich-text box.
#pragma once

#include <QTextEdit>
#include <cstdint>
#include <string>

#include "chars/rich_line.h"

namespace langhe::ui {

// Appends one line (GBK text) at the end of the box in 宋体 9 and the colour
// 0xRRGGBB, followed by a line break.
void appendRichLine(QTextEdit* box, const std::string& gbk, std::uint32_t colour);

// Empties the box, then appends every line.
void writeRichText(QTextEdit* box, const RichText& lines);

}  // namespace langhe::ui
