// SPDX-License-Identifier: GPL-3.0-or-later
// The only file that sees Boost.Beast and Asio: they compile slowly, so everything else
// talks to the front through HttpFront.h.
#include "server/HttpFront.h"

#include "server/ServerOptions.h"
#include "server/class/ClassRoutes.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Numora::Server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// A request's line and headers; a longer head is refused.
constexpr std::size_t HEADER_LIMIT = 16 * 1024;

ApiResponse ErrorAnswer(int _status, const std::string& _message, int _retryAfter = 0)
{
    return {.status = _status, .body = nlohmann::json{{"error", _message}}.dump(), .retryAfter = _retryAfter};
}

std::string LogTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%d/%b/%Y:%H:%M:%S +0000", &parts);
    return text;
}

} // namespace

struct HttpFront::Impl {
    Impl(FrontSettings _settings, Handler _handler, QuickHandler _quick, WorkerPool& _pool, Metrics& _metrics,
         std::ostream* _accessLog)
        : settings(_settings), handler(std::move(_handler)), quick(std::move(_quick)), pool(_pool), metrics(_metrics),
          accessLog(_accessLog), acceptor(asio::make_strand(io)), retryTimer(acceptor.get_executor())
    {
    }

    void Accept();
    // Counts the connection in when the caps allow it.
    bool Admit(const std::string& _address);
    void Release(const std::string& _address);
    void Log(const std::string& _line);

    FrontSettings settings;
    Handler handler;
    QuickHandler quick;
    WorkerPool& pool;
    Metrics& metrics;
    std::ostream* accessLog;
    // Before the I/O context: the sessions it still holds when destroyed count themselves out.
    std::mutex countMutex;
    std::size_t connections = 0;
    std::unordered_map<std::string, std::size_t> perAddress;
    std::mutex logMutex;

    asio::io_context io;
    tcp::acceptor acceptor;
    asio::steady_timer retryTimer;
    std::atomic<bool> running = false;
};

namespace {

// One client connection: reads a request under its deadlines, hands it to the worker
// pool, writes the answer, and waits for the next one (keep-alive has no request cap).
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(HttpFront::Impl& _front, tcp::socket&& _socket, std::string _address)
        : front(_front), stream(std::move(_socket)), deadline(stream.get_executor()), address(std::move(_address))
    {
        front.metrics.ConnectionOpened();
    }
    ~Session()
    {
        front.metrics.ConnectionClosed();
        front.Release(address);
    }

    void Start() { ReadFirst(); }

private:
    void ReadFirst()
    {
        parser.emplace();
        classRoute = false;
        parser->header_limit(HEADER_LIMIT);
        // The parser checks a Content-Length against this as it reads the head, before
        // the route is known: the largest any route takes. ReadBody narrows it.
        parser->body_limit(ClassRoutes::MAX_BODY);
        if (buffer.size() > 0) {
            ReadHeader();
            return;
        }
        // Waiting between requests is bounded by the idle deadline; once a byte arrives
        // the head has its own.
        stream.expires_after(front.settings.idleDeadline);
        stream.async_read_some(buffer.prepare(4096), [self = shared_from_this()](beast::error_code _error, std::size_t _n) {
            if (_error) {
                self->Close(_error);
                return;
            }
            self->buffer.commit(_n);
            self->ReadHeader();
        });
    }

    void ReadHeader()
    {
        stream.expires_after(front.settings.headerDeadline);
        http::async_read_header(stream, buffer, *parser, [self = shared_from_this()](beast::error_code _error, std::size_t) {
            if (_error) {
                self->ReadFailed(_error);
                return;
            }
            self->ReadBody();
        });
    }

    void ReadBody()
    {
        classRoute = ClassRoutes::Serves(parser->get().target());
        const std::size_t limit = classRoute ? ClassRoutes::MAX_BODY : ApiHandler::MAX_BODY;
        if (const auto length = parser->content_length(); length && *length > limit) {
            ReadFailed(http::error::body_limit);
            return;
        }
        // A chunked body is counted as it comes.
        parser->body_limit(limit);
        if (parser->is_done()) {
            Dispatch();
            return;
        }
        stream.expires_after(front.settings.bodyDeadline);
        http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code _error, std::size_t) {
            if (_error) {
                self->ReadFailed(_error);
                return;
            }
            self->Dispatch();
        });
    }

    void ReadFailed(beast::error_code _error)
    {
        keepAlive = false;
        started = SteadyClock::now();
        method = "-";
        target = "-";
        if (_error == http::error::body_limit) {
            Answer(ErrorAnswer(413, classRoute ? "the body is over 64 KiB" : "the body is over 4 KiB"));
        } else if (_error == http::error::header_limit) {
            Answer(ErrorAnswer(431, "the request's head is over 16 KiB"));
        } else if (_error.category() == http::make_error_code(http::error::bad_target).category() &&
                   _error != http::error::end_of_stream && _error != http::error::partial_message) {
            Answer(ErrorAnswer(400, "a malformed request"));
        } else {
            Close(_error);
        }
    }

    void Close(beast::error_code _error)
    {
        if (_error == beast::error::timeout) {
            front.metrics.CountRefused("timeout");
        }
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.close();
    }

    void Dispatch()
    {
        auto request = parser->release();
        started = SteadyClock::now();
        keepAlive = request.keep_alive();
        version = request.version();
        method = std::string(request.method_string());
        target = std::string(request.target());
        stream.expires_never();
        ApiRequest api{.method = method,
                       .target = target,
                       .authorization = std::string(request[http::field::authorization]),
                       .body = std::move(request.body()),
                       .address = ClientAddress(request),
                       .cookie = std::string(request[http::field::cookie]),
                       .csrf = std::string(request["X-CSRF-Token"]),
                       .contentType = std::string(request[http::field::content_type]),
                       .secure = FromTrustedProxy() && request["X-Forwarded-Proto"] == "https",
                       .ifNoneMatch = std::string(request[http::field::if_none_match])};
        if (auto answer = front.quick(api)) {
            Answer(std::move(*answer));
            return;
        }
        const std::string route = RouteOf(method, target);
        const auto expires =
            started + (route == "health" || route == "ready" ? front.settings.healthDeadline : front.settings.requestDeadline);
        const unsigned id = ++requestId;
        waiting = true;
        deadline.expires_at(expires);
        deadline.async_wait([self = shared_from_this(), id](beast::error_code _error) {
            if (!_error && self->waiting && self->requestId == id) {
                self->front.metrics.CountRefused("deadline");
                self->Answer(ErrorAnswer(503, "the leaderboard storage did not answer in time", 1));
            }
        });
        const bool queued = front.pool.TrySubmit([self = shared_from_this(), id, expires, api = std::move(api)] {
            // Its client had its 503 already: the work would be wasted.
            if (SteadyClock::now() >= expires) {
                return;
            }
            ApiResponse answer;
            try {
                answer = self->front.handler(api);
            } catch (const std::exception&) {
                answer = ErrorAnswer(500, "an internal error");
            }
            asio::post(self->stream.get_executor(), [self, id, answer = std::move(answer)]() mutable {
                if (self->waiting && self->requestId == id) {
                    self->Answer(std::move(answer));
                }
            });
        });
        if (!queued) {
            front.metrics.CountRefused("queue_full");
            Answer(ErrorAnswer(503, "the server is busy", 1));
        }
    }

    bool FromTrustedProxy() const
    {
        return front.settings.trustForwardedFor && (address == "127.0.0.1" || address == "::1");
    }

    std::string ClientAddress(const http::request<http::string_body>& _request) const
    {
        if (!FromTrustedProxy()) {
            return address;
        }
        std::string forwarded(_request["X-Forwarded-For"]);
        const std::size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        const auto first = last.find_first_not_of(' ');
        last = first == std::string::npos ? "" : last.substr(first, last.find_last_not_of(' ') - first + 1);
        return last.empty() ? address : last;
    }

    void Answer(ApiResponse _answer)
    {
        waiting = false;
        deadline.cancel();
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        front.metrics.CountRequest(RouteOf(method, target), _answer.status, seconds);
        response = {};
        response.version(version);
        response.result(static_cast<unsigned>(_answer.status));
        response.set(http::field::content_type, _answer.contentType);
        if (_answer.retryAfter > 0) {
            response.set(http::field::retry_after, std::to_string(_answer.retryAfter));
        }
        for (const auto& [name, value] : _answer.headers) {
            response.insert(name, value);
        }
        response.body() = std::move(_answer.body);
        response.keep_alive(keepAlive);
        response.prepare_payload();
        if (front.accessLog != nullptr) {
            char duration[32];
            std::snprintf(duration, sizeof duration, "%.3f", seconds * 1000);
            front.Log(address + " - - [" + LogTime() + "] \"" + method + " " + target + " HTTP/" +
                      std::to_string(version / 10) + "." + std::to_string(version % 10) + "\" " +
                      std::to_string(_answer.status) + " " + std::to_string(response.body().size()) + " " + duration);
        }
        stream.expires_after(front.settings.bodyDeadline);
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code _error, std::size_t) {
            if (_error || !self->keepAlive) {
                self->Close(_error);
                return;
            }
            self->ReadFirst();
        });
    }

    HttpFront::Impl& front;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
    asio::steady_timer deadline;
    std::string address;
    SteadyClock::time_point started;
    std::string method;
    std::string target;
    unsigned version = 11;
    bool keepAlive = false;
    bool classRoute = false;
    bool waiting = false;
    unsigned requestId = 0;
};

} // namespace

void HttpFront::Impl::Accept()
{
    acceptor.async_accept(asio::make_strand(io), [this](beast::error_code _error, tcp::socket _socket) {
        if (_error == asio::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (_error) {
            // Out of descriptors, most often: try again shortly instead of spinning.
            retryTimer.expires_after(std::chrono::milliseconds(50));
            retryTimer.async_wait([this](beast::error_code _timerError) {
                if (!_timerError) {
                    Accept();
                }
            });
            return;
        }
        beast::error_code ignored;
        const auto peer = _socket.remote_endpoint(ignored);
        const std::string address = peer.address().to_string();
        if (Admit(address)) {
            _socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<Session>(*this, std::move(_socket), address)->Start();
        } else {
            _socket.close(ignored);
        }
        Accept();
    });
}

bool HttpFront::Impl::Admit(const std::string& _address)
{
    const std::lock_guard lock(countMutex);
    if (connections >= settings.maxConnections) {
        metrics.CountRefused("total");
        return false;
    }
    std::size_t& mine = perAddress[_address];
    if (settings.maxConnectionsPerAddress > 0 && mine >= settings.maxConnectionsPerAddress) {
        metrics.CountRefused("per_address");
        return false;
    }
    ++mine;
    ++connections;
    return true;
}

void HttpFront::Impl::Release(const std::string& _address)
{
    const std::lock_guard lock(countMutex);
    --connections;
    const auto found = perAddress.find(_address);
    if (found != perAddress.end() && --found->second == 0) {
        perAddress.erase(found);
    }
}

void HttpFront::Impl::Log(const std::string& _line)
{
    const std::lock_guard lock(logMutex);
    *accessLog << _line << std::endl;
}

HttpFront::HttpFront(FrontSettings _settings, Handler _handler, QuickHandler _quick, WorkerPool& _pool,
                     Metrics& _metrics, std::ostream* _accessLog)
    : impl(std::make_unique<Impl>(_settings, std::move(_handler), std::move(_quick), _pool, _metrics, _accessLog))
{
}

HttpFront::~HttpFront() { Stop(); }

int HttpFront::Bind(const std::string& _host, int _port)
{
    const std::string where = FormatListenAddress(_host, _port);
    beast::error_code error;
    asio::ip::address address = asio::ip::make_address(_host, error);
    if (error) {
        tcp::resolver resolver(impl->io);
        const auto results = resolver.resolve(_host, std::to_string(_port), error);
        if (error || results.empty()) {
            throw std::runtime_error("cannot listen on " + where + ": " + (error ? error.message() : "no address"));
        }
        address = results.begin()->endpoint().address();
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(_port));
    tcp::acceptor& acceptor = impl->acceptor;
    const auto fail = [&](const char* _step) {
        beast::error_code ignored;
        acceptor.close(ignored);
        throw std::runtime_error("cannot listen on " + where + ": " + _step + error.message());
    };
    acceptor.open(endpoint.protocol(), error);
    if (error) {
        fail("");
    }
    // SO_REUSEADDR only lets a restart bind while old connections linger in TIME_WAIT; a
    // port another socket listens on stays busy unless both ask for SO_REUSEPORT.
    acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (impl->settings.reusePort) {
        acceptor.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>(true), error);
    }
    acceptor.bind(endpoint, error);
    if (error) {
        fail("");
    }
    acceptor.listen(impl->settings.backlog, error);
    if (error) {
        fail("");
    }
    return acceptor.local_endpoint().port();
}

void HttpFront::Run()
{
    impl->Accept();
    impl->running = true;
    std::vector<std::thread> more;
    for (int i = 1; i < impl->settings.ioThreads; ++i) {
        more.emplace_back([this] { impl->io.run(); });
    }
    impl->io.run();
    for (std::thread& thread : more) {
        thread.join();
    }
    impl->running = false;
}

void HttpFront::Stop()
{
    impl->io.stop();
}

bool HttpFront::IsRunning() const { return impl->running; }

} // namespace Numora::Server
