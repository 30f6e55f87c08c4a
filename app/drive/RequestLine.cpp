// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drive/RequestLine.h"

#include <limits>
#include <streambuf>

namespace Numora::App {

RequestLine ReadRequestLine(std::istream& _in, std::string& _line, std::size_t _maxBytes)
{
    _line.clear();
    std::istream::sentry ready(_in, true);
    if (!ready) {
        return RequestLine::END;
    }
    std::streambuf& input = *_in.rdbuf();
    bool readAny = false;
    for (;;) {
        const int c = input.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            _in.setstate(readAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            return readAny ? RequestLine::LINE : RequestLine::END;
        }
        readAny = true;
        if (c == '\n') {
            return RequestLine::LINE;
        }
        if (_line.size() == _maxBytes) {
            break;
        }
        _line.push_back(static_cast<char>(c));
    }
    // Too long: what was kept of it goes at once, the rest is skipped unstored.
    std::string().swap(_line);
    _in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return RequestLine::TOO_LONG;
}

} // namespace Numora::App
