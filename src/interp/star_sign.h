// Western star sign of a birth month and day (the year never matters).
#pragma once

#include <string>

namespace langhe {

// 1 (水瓶) ... 12 (摩羯) for a covered date, 0 for an impossible day (Feb 30/31,
// the 31st of a 30-day month) or a date that no range covers (month 0).
int StarSignIndex(int month, int day);

// True for Feb 30/31 and day 31 of April, June, September, November.
bool ImpossibleDay(int month, int day);

// The sign's name, three characters with two ASCII spaces between them
// (GBK), or the empty text.
std::string StarSignName(int month, int day);

// The sign's text (decoded GBK), "日期有错误" for an impossible day, or empty.
std::string StarSignText(int month, int day);

}  // namespace langhe
