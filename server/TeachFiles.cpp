// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/TeachFiles.h"

#include <openssl/sha.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Numora::Server {

namespace {

constexpr std::string_view PREFIX = "/teach";
constexpr const char* INDEX = "index.html";

struct Kind {
    std::string_view extension;
    std::string_view contentType;
};
constexpr std::array<Kind, 5> KINDS{{{".html", "text/html; charset=utf-8"},
                                     {".css", "text/css; charset=utf-8"},
                                     {".js", "text/javascript; charset=utf-8"},
                                     {".svg", "image/svg+xml"},
                                     {".png", "image/png"}}};

std::optional<std::string_view> ContentTypeOf(std::string_view _name)
{
    for (const Kind& kind : KINDS) {
        if (_name.size() > kind.extension.size() && _name.ends_with(kind.extension)) {
            return kind.contentType;
        }
    }
    return std::nullopt;
}

std::string Etag(const std::string& _body)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(_body.data()), _body.size(), digest);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string tag = "\"";
    for (std::size_t i = 0; i < 12; ++i) {
        tag += HEX[digest[i] >> 4];
        tag += HEX[digest[i] & 15];
    }
    return tag + "\"";
}

ApiResponse Plain(int _status, std::string _text)
{
    return {.status = _status, .body = std::move(_text) + "\n", .contentType = "text/plain; charset=utf-8"};
}

// The fields every answer under /teach carries: the page runs only its own files, is never
// framed, sends no referrer, and a browser takes each file as the type it is served as.
// no-cache with an ETag: a browser keeps its copy, asks each time, and gets 304 while the
// installed file is unchanged, so an upgrade shows at the next load.
void Secure(ApiResponse& _answer)
{
    _answer.headers.emplace_back("Content-Security-Policy",
                                 "default-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'self'");
    _answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    _answer.headers.emplace_back("Referrer-Policy", "no-referrer");
    _answer.headers.emplace_back("X-Frame-Options", "DENY");
}

} // namespace

bool TeachFiles::IsServedName(const std::string& _name)
{
    const auto type = ContentTypeOf(_name);
    if (!type) {
        return false;
    }
    const std::size_t dot = _name.rfind('.');
    for (std::size_t i = 0; i < dot; ++i) {
        const char c = _name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
            return false;
        }
    }
    return dot > 0;
}

std::optional<std::filesystem::path> TeachFiles::Find(const std::filesystem::path& _executable,
                                                      std::vector<std::filesystem::path>* _tried)
{
    const std::filesystem::path dir = _executable.parent_path();
    for (const auto& place : {dir / NUMORA_TEACH_FROM_BINDIR, dir / "teach"}) {
        const std::filesystem::path normal = place.lexically_normal();
        if (_tried != nullptr) {
            _tried->push_back(normal);
        }
        std::error_code error;
        if (std::filesystem::is_regular_file(normal / INDEX, error)) {
            return normal;
        }
    }
    return std::nullopt;
}

TeachFiles::TeachFiles(const std::filesystem::path& _folder)
{
    std::error_code error;
    if (_folder.empty() || !std::filesystem::is_directory(_folder, error)) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || !IsServedName(name)) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        if (!in) {
            continue;
        }
        File file{.body = body.str(), .contentType = std::string(*ContentTypeOf(name)), .etag = ""};
        file.etag = Etag(file.body);
        files.emplace(name, std::move(file));
    }
    if (!files.contains(INDEX)) {
        files.clear();
    }
}

std::optional<ApiResponse> TeachFiles::Serve(const ApiRequest& _request) const
{
    const std::string_view target = _request.target;
    const std::string_view path = target.substr(0, target.find('?'));
    if (!path.starts_with(PREFIX) || (path.size() > PREFIX.size() && path[PREFIX.size()] != '/')) {
        return std::nullopt;
    }
    const std::string name = path.size() <= PREFIX.size() + 1 ? INDEX : std::string(path.substr(PREFIX.size() + 1));
    ApiResponse answer;
    const auto found = files.find(name);
    if (_request.method != "GET") {
        answer = Plain(405, "use GET");
        answer.headers.emplace_back("Allow", "GET");
    } else if (files.empty()) {
        answer = Plain(404, "the teacher's page is not installed with this numora-server");
    } else if (found == files.end()) {
        answer = Plain(404, "no such file");
    } else if (_request.ifNoneMatch == found->second.etag) {
        answer = {.status = 304, .body = "", .contentType = found->second.contentType};
        answer.headers.emplace_back("ETag", found->second.etag);
        answer.headers.emplace_back("Cache-Control", "no-cache");
    } else {
        answer = {.status = 200, .body = found->second.body, .contentType = found->second.contentType};
        answer.headers.emplace_back("ETag", found->second.etag);
        answer.headers.emplace_back("Cache-Control", "no-cache");
    }
    Secure(answer);
    return answer;
}

} // namespace Numora::Server
