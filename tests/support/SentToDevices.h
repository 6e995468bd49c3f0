#pragma once
// How server tests that watch one wire write what each device should get: datagrams in the
// order they arrived, each with the device it went to, and the names of table-driven cases.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

/// What arrived at which device, in order.
using Sent = std::vector<std::pair<int, std::string>>;

/// The same text to each device, in order.
inline Sent ToEach(const std::vector<int>& devices, const std::string& text) {
    Sent sent;
    for (int device : devices) sent.emplace_back(device, text);
    return sent;
}

/// `a`, then `b`.
inline Sent operator+(Sent a, const Sent& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// A case's words as a test name: blanks and dashes become '_'.
inline std::string Underscored(std::string name) {
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name;
}

/// Names a parameterised case after its `what` field.
struct NameFromWhat {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return Underscored(info.param.what);
    }
};

}  // namespace testsupport
