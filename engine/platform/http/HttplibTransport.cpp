// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP stack behind the leaderboard client, built both as the game's loadable module
// and into the programs that link it directly.
#include "engine/services/HttpTransport.h"

#include <httplib.h>

namespace Engine {

namespace {

class HttplibTransport final : public HttpTransport {
public:
    HttplibTransport(const std::string& _baseUrl, std::chrono::milliseconds _timeout) : http(_baseUrl)
    {
        http.set_tcp_nodelay(true);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(_timeout);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(_timeout - seconds);
        http.set_connection_timeout(seconds.count(), micros.count());
        http.set_read_timeout(seconds.count(), micros.count());
        http.set_write_timeout(seconds.count(), micros.count());
    }

    Response Exchange(const std::string& _method, const std::string& _path, const Headers& _headers,
                      const std::string& _body, const std::string& _contentType) override
    {
        httplib::Headers headers(_headers.begin(), _headers.end());
        const httplib::Result result = _method == "POST"     ? http.Post(_path.c_str(), headers, _body, _contentType.c_str())
                                       : _method == "DELETE" ? http.Delete(_path.c_str(), headers)
                                                             : http.Get(_path.c_str(), headers);
        if (!result) {
            return {};
        }
        Response response{result->status, result->body};
        // Seconds only: the server never sends a date.
        const std::string retryAfter = result->get_header_value("Retry-After");
        if (!retryAfter.empty() && retryAfter.size() <= 6
            && retryAfter.find_first_not_of("0123456789") == std::string::npos) {
            response.retryAfterSeconds = std::stoi(retryAfter);
        }
        return response;
    }

private:
    httplib::Client http;
};

} // namespace

} // namespace Engine

// Across the module's C boundary the caller takes ownership; HttpTransport::Open wraps it
// in a unique_ptr at once.
extern "C" Engine::HttpTransport* NumoraHttpOpen(const char* _baseUrl, long _timeoutMs)
{
    return new Engine::HttplibTransport(_baseUrl, std::chrono::milliseconds(_timeoutMs));
}
