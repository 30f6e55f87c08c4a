// SPDX-License-Identifier: GPL-3.0-or-later
// The class routes through the real HTTP front and the real program: the session cookie
// behind a TLS proxy, bodies larger than a score's, an access log without secrets, and
// `numora-server teacher add` reading its password from standard input.
#include "RawClient.h"
#include "ServerFixture.h"

#include "server/LeaderboardServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

// Runs the class routes through a real socket and a real child process, where the fixture tests
// call the API directly. The first test signs in, makes a class and joins over HTTP, then searches
// the access log for the secrets it sent or received. The second starts the server program several
// times on one database file, then opens that file in this process to see what was stored.
// RunWithInput hands the child this environment and reports its exit status.
extern char** environ;

namespace Numora::Server::Tests {

namespace {

using nlohmann::json;

// Builds the request by hand so that a test can add headers of its own. Extra headers must end in
// CRLF, because Content-Length follows them directly.
std::string Request(const std::string& _method, const std::string& _target, const std::string& _body,
                    const std::string& _headers = "")
{
    return _method + " " + _target + " HTTP/1.1\r\nHost: test\r\nContent-Type: application/json\r\n" + _headers +
           "Content-Length: " + std::to_string(_body.size()) + "\r\n\r\n" + _body;
}

TEST(ClassHttpTest, TheCookieIsSecureBehindATlsProxyAndTheLogHoldsNoSecret)
{
    ScratchDatabase scratch(BackEnd::SQLITE);
    ServerOptions options;
    options.db = scratch.Location();
    options.threads = 2;
    // The test plays the proxy's part itself by sending X-Forwarded-Proto.
    options.front.trustForwardedFor = true;
    options.classes.passwordCost = PasswordCost::MINIMAL;
    // Declared before the server, which keeps a pointer to it, so that the stream is destroyed
    // after the server.
    std::ostringstream log;
    auto server = std::make_unique<LeaderboardServer>(options, ServerClocks{}, &log);
    // Port 0 lets the system pick a free port, and Bind returns the one chosen.
    const int port = server->Bind("127.0.0.1", 0);
    server->Start();
    server->Classes().AddTeacher("Ms Ivanova", "", "a long password");

    RawClient client(port);
    const std::string signIn = R"({"name":"Ms Ivanova","password":"a long password"})";
    ASSERT_TRUE(client.Send(Request("POST", "/v1/teach/session", signIn, "X-Forwarded-Proto: https\r\n")));
    const auto proxied = client.Read();
    ASSERT_TRUE(proxied);
    ASSERT_EQ(proxied->status, 200) << proxied->body;
    const std::string cookie = proxied->headers.at("set-cookie");
    EXPECT_NE(cookie.find("; Secure"), std::string::npos) << cookie;
    EXPECT_EQ(proxied->headers.at("cache-control"), "no-store");
    // The same sign-in on the same connection without the forwarded header, so the header alone
    // accounts for the difference in the cookie.
    ASSERT_TRUE(client.Send(Request("POST", "/v1/teach/session", signIn)));
    const auto direct = client.Read();
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->headers.at("set-cookie").find("Secure"), std::string::npos) << "plain HTTP: no Secure";

    // Make a class with the session, as the page does.
    const std::string value = cookie.substr(cookie.find('=') + 1, 32);
    const std::string csrf = json::parse(proxied->body)["csrf"];
    ASSERT_TRUE(client.Send(Request("POST", "/v1/teach/classes", R"({"name":"4B"})",
                                    "Cookie: numora_teach=" + value + "\r\nX-CSRF-Token: " + csrf + "\r\n")));
    const auto made = client.Read();
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 201) << made->body;
    const std::string code = json::parse(made->body)["joinCode"];
    // The join is refused, but the PIN has now passed through the server, which gives the log
    // check below something to look for.
    const auto joined = client.Exchange("POST", "/v1/join", json{{"code", code}, {"name", "Ann"}, {"pin", "4821"}}.dump());
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->status, 404) << "only listed pupils join";

    // A batch may be larger than a score's 4 KiB, up to 64 KiB.
    const auto large = client.Exchange("POST", "/v1/pupil/batches", std::string(8000, ' ') + "{}",
                                       "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(large);
    // The body is 8002 bytes, above 4096. An answer of 401 rather than 413 shows that the size
    // limit let it through to the token check.
    EXPECT_EQ(large->status, 401) << "read whole, then refused for its token";
    RawClient other(port);
    const auto tooLarge = other.Exchange("POST", "/v1/pupil/batches", std::string(70000, ' '));
    ASSERT_TRUE(tooLarge);
    // 70000 bytes are more than 64 KiB, which is 65536.
    EXPECT_EQ(tooLarge->status, 413);
    // The server goes before the log is read, so it cannot write to the stream while the text is
    // copied out.
    server.reset();

    const std::string text = log.str();
    // Finding the sign-in line first proves that the log was written; an empty log would pass the
    // search for secrets without showing anything.
    EXPECT_NE(text.find("\"POST /v1/teach/session HTTP/1.1\" 200"), std::string::npos) << text;
    for (const std::string& secret : {std::string("a long password"), std::string("4821"), value, csrf}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " is in the access log";
    }
}

// Runs numora-server with _args and _input on its standard input; its exit status.
int RunWithInput(const std::vector<std::string>& _args, const std::string& _input)
{
    int inPipe[2];
    EXPECT_EQ(::pipe(inPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    // The child must not keep a copy of the write end, or its standard input would not reach end
    // of file after the parent closes its own.
    posix_spawn_file_actions_addclose(&actions, inPipe[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{NUMORA_SERVER_BINARY};
    all.insert(all.end(), _args.begin(), _args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, which must not change from here until the child has
    // been spawned.
    for (std::string& arg : all) {
        argv.push_back(arg.data());
    }
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, NUMORA_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(inPipe[0]);
    // The inputs are a few bytes, so they fit in the pipe's buffer and the write does not wait for
    // the child. Closing the pipe afterwards marks the end of the input.
    EXPECT_EQ(::write(inPipe[1], _input.data(), _input.size()), static_cast<ssize_t>(_input.size()));
    ::close(inPipe[1]);
    int status = -1;
    if (spawned == 0) {
        ::waitpid(pid, &status, 0);
    }
    // Gives -1 for a child that was ended by a signal, which keeps it apart from the exit codes
    // the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ClassHttpTest, TeacherAddReadsThePasswordFromStandardInput)
{
    ScratchDatabase scratch(BackEnd::SQLITE);
    const std::vector<std::string> add = {"--db", scratch.Location(), "--password-cost", "minimal", "teacher", "add",
                                          "Ms Ivanova", "--email", "ivanova@school.example"};
    EXPECT_EQ(RunWithInput(add, "a long password\n"), 0);
    // A refused command exits with 1, while a command line that cannot be understood exits with 2.
    EXPECT_EQ(RunWithInput(add, "another password\n"), 1) << "the name is taken";
    EXPECT_EQ(RunWithInput({"--db", scratch.Location(), "teacher", "add", "Mr Short"}, "short\n"), 1);
    EXPECT_EQ(RunWithInput({"--db", scratch.Location(), "teacher", "add", "Mr Nobody"}, ""), 1) << "no password";
    EXPECT_EQ(RunWithInput({"--db", scratch.Location(), "teacher"}, ""), 2) << "teacher takes a command";

    ServerOptions options;
    options.db = scratch.Location();
    options.threads = 1;
    options.classes.passwordCost = PasswordCost::MINIMAL;
    LeaderboardServer server(options);
    // Signing in with the password minus its newline shows that the line end was not stored as
    // part of it. The name is given in lower case and still matches.
    const ApiResponse signedIn = server.Classes().Handle({.method = "POST",
                                                          .target = "/v1/teach/session",
                                                          .body = R"({"name":"ms ivanova","password":"a long password"})",
                                                          .contentType = "application/json"});
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    EXPECT_EQ(json::parse(signedIn.body)["teacher"]["email"], "ivanova@school.example");
}

} // namespace

} // namespace Numora::Server::Tests
