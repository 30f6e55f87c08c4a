// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace Numora::App {

// The driver's reading of one request line, with a cap on its length: a line longer than
// the cap is read past and dropped as it comes, so that however long it is, it never
// takes more memory than the cap.
enum class RequestLine {
    LINE,     // _line holds it, without its newline (the last line may lack one)
    TOO_LONG, // longer than the cap; _line is empty and the input is past its newline
    END,      // nothing more to read
};

// One MiB: a request is a small JSON object; a longer line is no request of ours.
constexpr std::size_t MAX_REQUEST_LINE_BYTES = std::size_t{1} << 20;

RequestLine ReadRequestLine(std::istream& _in, std::string& _line, std::size_t _maxBytes = MAX_REQUEST_LINE_BYTES);

} // namespace Numora::App
