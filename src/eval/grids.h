// The five grids of a full name and the fortune and element of a number.
#pragma once

#include <string>
#include <string_view>

namespace langhe {

struct FiveGrids {
    int heaven = 0;
    int person = 0;
    int earth = 0;
    int outer = 0;
    int total = 0;
};

int HeavenGrid(std::string_view surname, std::string_view given);
int PersonGrid(std::string_view surname, std::string_view given);
int EarthGrid(std::string_view surname, std::string_view given);
int TotalGrid(std::string_view surname, std::string_view given);
int OuterGrid(std::string_view surname, std::string_view given);
FiveGrids ComputeFiveGrids(std::string_view surname, std::string_view given);

// "吉" "半吉" "凶" (GBK) for 1-81; the empty text outside.
std::string_view NumberFortune(int n);

// Element of the number's last decimal digit (GBK).
std::string_view NumberElement(int n);

}  // namespace langhe
