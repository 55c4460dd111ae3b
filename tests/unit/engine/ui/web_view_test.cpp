/*
 * Checks how a web view turns HTML into plain text and how it reports a load as finished or
 * failed. The loads over HTTP talk to a loopback server inside the test process, which answers a
 * single request from its own thread. Meanwhile the test thread steps frames until a callback has
 * put the URL into one of the fixture's two lists.
 */
#include "UiTestSupport.h"

#include "engine/network/HttpClient.h"
#include "engine/ui/WebView.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using engine::Size;
using engine::ui::WebView;

namespace {

// Answers one HTTP request on a loopback port with a fixed reply, from its own thread.
class OneShotServer {
public:
    // Binds and listens before the thread starts, so a client can connect as soon as the
    // constructor returns, even if accept has not been reached yet.
    explicit OneShotServer(std::string reply) : _reply(std::move(reply))
    {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays 0, which lets the system pick a free one; getsockname reads it back
        // below.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 1);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] {
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request may arrive in pieces, so they are collected until the blank line that ends
            // the headers.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                // 0 means the client closed its side and a negative value is an error. The reply
                // is sent in either case.
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            ::send(client, _reply.data(), _reply.size(), 0);
            ::close(client);
        });
    }
    // Shutting down the listening socket wakes an accept that is still waiting, so the join below
    // also ends when no client ever came.
    ~OneShotServer()
    {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/policy"; }

private:
    std::string _reply;
    int _socket = -1;
    int _port = 0;
    std::thread _thread;
};

// A port nothing listens on: bound, then closed.
int closedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

} // namespace

class WebViewTest : public engine::testing::UiTest {
protected:
    void TearDown() override
    {
        // The client is shared by the whole process, so it goes away after each test, before the
        // base fixture is taken down.
        engine::HttpClient::destroyInstance();
        UiTest::TearDown();
    }

    // Steps frames until `done` or five seconds have passed.
    template <typename Done>
    void stepUntil(Done done)
    {
        // The limit keeps a load that never calls back from hanging the run; the caller's own
        // checks then fail. A steady clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            step();
            // Gives the network and server threads real time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    WebView* addView()
    {
        WebView* view = WebView::create();
        view->setContentSize(Size{500, 700});
        view->setScalesPageToFit(true);
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { finished.push_back(url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { failed.push_back(url); });
        scene->addChild(view);
        return view;
    }

    std::vector<std::string> finished, failed;
};

TEST_F(WebViewTest, ShowsThePagesTextWithoutItsMarkup)
{
    struct Case {
        const char* what;
        std::string html;
        std::string text;
    };
    // Nested block ends, as in "</li></ul>", still leave one blank line, and none is left at the
    // end of the text. Decimal 7879 and hexadecimal 1EC7 are the same character. An unknown entity
    // and a lone ampersand stay as written.
    const std::vector<Case> cases{
        {"plain", "Hello", "Hello"},
        {"line breaks", "one<br>two<br/>three<BR />four", "one\ntwo\nthree\nfour"},
        {"paragraphs", "<p>first\n   paragraph</p><p>second</p>", "first paragraph\n\nsecond"},
        {"blocks end lines", "<div>a</div><ul><li>b</li><li>c</li></ul>tail", "a\n\nb\n\nc\n\ntail"},
        {"inline tags vanish", "<b>bold</b> and <a href=\"x\">link</a>", "bold and link"},
        {"head, scripts and styles", "<html><head><title>T</title><style>p{}</style></head><body>"
                                     "<script>if (a < b) alert(1)</script>body</body></html>",
         "body"},
        {"comments", "a<!-- <p>hidden</p> -->b", "ab"},
        {"entities", "&lt;tag&gt; &amp; &quot;q&quot; caf&eacute; &#7879; &#x1EC7;&nbsp;x &bogus; &",
         "<tag> & \"q\" café ệ ệ x &bogus; &"},
        {"vietnamese passes through", "<p>Chính sách bảo mật</p>", "Chính sách bảo mật"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebView::textFromHtml(c.html), c.text) << c.what;

    WebView* view = addView();
    // No frame is stepped before the checks: a load from a string finishes within the call and
    // reports the URL given here.
    view->loadHTMLString("<h1>Title</h1><p>Body</p>", "about:policy");
    EXPECT_EQ(view->getShownText(), "Title\n\nBody");
    EXPECT_EQ(finished, (std::vector<std::string>{"about:policy"}));
}

TEST_F(WebViewTest, LoadsAPageOverHttpIntoAScrollableText)
{
    std::string page = "<html><body>";
    for (int i = 0; i < 60; ++i) page += "<p>Điều " + std::to_string(i) + "</p>";
    page += "</body></html>";
    // size() counts bytes, as Content-Length requires; the accented letters take more than one
    // byte each in UTF-8.
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                         std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    WebView* view = addView();
    view->loadURL(server.url());
    // Waiting for either list lets a failed load end the wait at once instead of after five
    // seconds.
    stepUntil([this] { return !finished.empty() || !failed.empty(); });
    ASSERT_EQ(finished, (std::vector<std::string>{server.url()}));
    // With a start position of 0, rfind only tries the very beginning, so this asks whether the
    // text starts with these two paragraphs.
    EXPECT_EQ(view->getShownText().rfind("Điều 0\n\nĐiều 1\n\n", 0), 0u);
    // Longer than the view: the scroll view holds it, showing the top.
    const engine::ui::ScrollView* scroll = view->getScrollView();
    EXPECT_GT(scroll->getInnerContainerSize().height, 700);
    // The container's top edge meets the view's: a height of 3000 would put it at -2300.
    EXPECT_EQ(scroll->getInnerContainerPosition().y, 700 - scroll->getInnerContainerSize().height);
}

TEST_F(WebViewTest, AFailedLoadShowsAMessageAndCallsTheFailureCallback)
{
    const std::vector<std::string> urls{
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
    };
    WebView* view = addView();
    view->loadURL(urls[0]);
    stepUntil([this] { return !failed.empty(); });
    // Comparing whole lists also shows that the callback ran just once.
    EXPECT_EQ(failed, urls);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(view->getShownText(), WebView::kLoadFailedMessage);

    // An error status counts as a failure too.
    failed.clear();
    OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    view->loadURL(server.url());
    // Without the clear above, the first failure would end this wait before the second load had
    // answered.
    stepUntil([this] { return !failed.empty(); });
    EXPECT_EQ(failed, (std::vector<std::string>{server.url()}));
    // The reply's own body, "not found", must not be shown.
    EXPECT_EQ(view->getShownText(), WebView::kLoadFailedMessage);
}
