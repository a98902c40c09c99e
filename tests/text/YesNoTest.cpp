#include "text/YesNo.h"

#include <gtest/gtest.h>

#include <utility>

TEST(YesNo, TheValuesOfASwitchInAnyCase) {
    for (const auto& [text, value] : std::initializer_list<std::pair<const char*, YesNo>>{
             {"y", YesNo::Yes},      {"YES", YesNo::Yes},   {"True", YesNo::Yes},    {"ja", YesNo::Yes},
             {"J", YesNo::Yes},      {"n", YesNo::No},      {"No", YesNo::No},       {"FALSE", YesNo::No},
             {"Nej", YesNo::No},     {"0", YesNo::No},      {"", YesNo::Neither},    {"1", YesNo::Neither},
             {" ja", YesNo::Neither}, {"jaa", YesNo::Neither}, {"on", YesNo::Neither}}) {
        EXPECT_EQ(ParseYesNo(text), value) << '"' << text << '"';
    }
}
