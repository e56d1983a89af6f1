// Character facts and scores chosen by a test, so that the naming rules can be
// checked independently of the real tables.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "naming/generator.h"
#include "test_util.h"

namespace langhe::test {

struct FakeChar {
    int strokes;
    const char* element;  // UTF-8
    const char* pinyin;
};

class FakeLookups {
  public:
    // chars: UTF-8 character -> facts; scores: UTF-8 given name -> score
    // (others score 60).
    FakeLookups(const std::map<std::string, FakeChar>& chars,
                const std::map<std::string, int>& scores = {}) {
        state().chars.clear();
        state().scores.clear();
        state().scored.clear();
        for (const auto& [c, f] : chars) state().chars[G(c)] = {f.strokes, G(f.element), f.pinyin};
        for (const auto& [g, s] : scores) state().scores[G(g)] = s;
    }
    const naming::CharLookups& lookups() const {
        static const naming::CharLookups l{&strokes, &element, &pinyin, &score};
        return l;
    }
    // The given names scored so far (UTF-8), in order.
    std::vector<std::string> scored() const {
        std::vector<std::string> out;
        for (const auto& g : state().scored) out.push_back(U(g));
        return out;
    }

  private:
    struct Entry {
        int strokes;
        std::string element, pinyin;
    };
    struct State {
        std::map<std::string, Entry> chars;
        std::map<std::string, int> scores;
        std::vector<std::string> scored;
    };
    static State& state() {
        static State s;
        return s;
    }
    static const Entry* find(std::string_view c) {
        const auto it = state().chars.find(std::string(c));
        return it == state().chars.end() ? nullptr : &it->second;
    }
    static int strokes(std::string_view c) {
        const Entry* e = find(c);
        return e ? e->strokes : 0;
    }
    static std::string_view element(std::string_view c) {
        static const std::string none = G("空");
        const Entry* e = find(c);
        return e ? std::string_view(e->element) : std::string_view(none);
    }
    static std::string pinyin(std::string_view c) {
        const Entry* e = find(c);
        return e ? e->pinyin : std::string();
    }
    static int score(std::string_view, std::string_view given) {
        state().scored.emplace_back(given);
        const auto it = state().scores.find(std::string(given));
        return it == state().scores.end() ? 60 : it->second;
    }
};

}  // namespace langhe::test
