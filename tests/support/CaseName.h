#pragma once
// Names the cases of a table by their place in it, for tables whose values say what each
// case is only when printed beside the name.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

template <class Param>
std::string CaseName(const testing::TestParamInfo<Param>& info) {
    return "Case" + std::to_string(info.index);
}

}  // namespace testsupport
