#include "UiTestSupport.h"
#include "support/TempFolder.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/scene/Label.h"
#include "engine/ui/WebView.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::Label;
using engine::Node;
using engine::Size;
using engine::Vec2;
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

// The label showing `text` on the view's page, or nullptr.
Label* labelOf(const WebView* view, const std::string& text)
{
    if (!view->getPage()) return nullptr;
    for (Node* child : view->getPage()->getChildren())
        if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == text) return label;
    return nullptr;
}

// Where a finger lands on the middle of a label.
Vec2 middleOf(const Label* label)
{
    return label->convertToWorldSpace(Vec2{label->getContentSize().width / 2, label->getContentSize().height / 2});
}

} // namespace

class WebViewTest : public engine::testing::UiTest {
protected:
    void TearDown() override
    {
        WebView::setPictureLoader(nullptr);
        engine::SystemBrowser::setOpener(nullptr);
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
        view->setPosition(Vec2{360, 640});
        view->setScalesPageToFit(true);
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { finished.push_back(url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { failed.push_back(url); });
        scene->addChild(view);
        return view;
    }

    std::vector<std::string> finished, failed;
};

TEST_F(WebViewTest, LoadsAPageOverHttpLaysItOutToTheViewAndScrollsWhenItIsLong)
{
    std::string page = "<html><body><h1>Bảo mật</h1><ul>";
    for (int i = 0; i < 60; ++i) page += "<li>Điều " + std::to_string(i) + "</li>";
    page += "</ul></body></html>";
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                         std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    WebView* view = addView();
    view->loadURL(server.url());
    stepUntil([this] { return !finished.empty() || !failed.empty(); });
    ASSERT_EQ(finished, (std::vector<std::string>{server.url()}));
    ASSERT_NE(labelOf(view, "Bảo mật"), nullptr);
    EXPECT_GT(labelOf(view, "Bảo mật")->getTTFConfig().fontSize, labelOf(view, "Điều 0")->getTTFConfig().fontSize);
    ASSERT_NE(labelOf(view, "Điều 59"), nullptr);
    EXPECT_EQ(view->getPage()->getContentSize().width, 500);

    // Longer than the view: the scroll view holds it, showing the top.
    const engine::ui::ScrollView* scroll = view->getScrollView();
    EXPECT_EQ(scroll->getInnerContainerSize().height, view->getPage()->getContentSize().height);
    EXPECT_GT(scroll->getInnerContainerSize().height, 700);
    EXPECT_EQ(scroll->getInnerContainerPosition().y, 700 - scroll->getInnerContainerSize().height);

    // A narrower view lays the page out again to its width.
    view->setContentSize(Size{300, 700});
    EXPECT_EQ(view->getPage()->getContentSize().width, 300);
    EXPECT_EQ(scroll->getInnerContainerSize().height, view->getPage()->getContentSize().height);
}

TEST_F(WebViewTest, APageWiderThanTheViewIsScaledToFitWhenAsked)
{
    WebView* view = addView();
    view->setScalesPageToFit(false);
    view->loadHTMLString("<table><tr><td style=\"width: 980px\">rộng</td></tr></table><p><a href=\"/a\">liên kết</a></p>",
                         "https://reefa.vn/");
    const engine::html::HtmlDocument* page = view->getPage();
    ASSERT_GT(page->getContentSize().width, 980);
    EXPECT_EQ(page->getScale(), 1) << "cut at the view's edge";

    view->setScalesPageToFit(true);
    EXPECT_FLOAT_EQ(page->getContentSize().width * page->getScale(), 500);
    EXPECT_EQ(view->getScrollView()->getInnerContainerSize().height, 700) << "shorter than the view now";
    // Links are still found where they are drawn.
    std::vector<std::string> opened;
    engine::SystemBrowser::setOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    finger.tap(middleOf(labelOf(view, "liên kết")));
    step();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://reefa.vn/a"}));
}

TEST_F(WebViewTest, AFailedLoadShowsAMessageAndCallsTheFailureCallback)
{
    const std::vector<std::string> urls{
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/",
    };
    WebView* view = addView();
    view->loadURL(urls[0]);
    stepUntil([this] { return !failed.empty(); });
    EXPECT_EQ(failed, urls);
    EXPECT_TRUE(finished.empty());
    EXPECT_NE(labelOf(view, WebView::kLoadFailedMessage), nullptr);

    // An error status counts as a failure too, whatever page comes with it.
    failed.clear();
    OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    view->loadURL(server.url());
    stepUntil([this] { return !failed.empty(); });
    EXPECT_EQ(failed, (std::vector<std::string>{server.url()}));
    EXPECT_NE(labelOf(view, WebView::kLoadFailedMessage), nullptr);
    EXPECT_EQ(labelOf(view, "not found"), nullptr);

    // So does a page nested too deeply to lay out.
    failed.clear();
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<div>";
    view->loadHTMLString(deep + "sâu", "http://127.0.0.1/deep");
    EXPECT_EQ(failed, (std::vector<std::string>{"http://127.0.0.1/deep"}));
    EXPECT_NE(labelOf(view, WebView::kLoadFailedMessage), nullptr);
}

TEST_F(WebViewTest, ATapOnALinkOpensItInTheBrowserWebAddressesOnly)
{
    std::vector<std::string> opened;
    engine::SystemBrowser::setOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    WebView* view = addView();
    view->loadHTMLString("<p><a href=\"/fanpage\">trang</a></p><p><a href=\"mailto:a@b.vn\">thư</a></p>"
                         "<p><a href=\"javascript:alert(1)\">mã</a></p><p><a href=\"file:///etc/passwd\">tệp</a></p>",
                         "https://reefa.vn/privacy");
    for (const char* text : {"trang", "thư", "mã", "tệp"}) {
        ASSERT_NE(labelOf(view, text), nullptr) << text;
        finger.tap(middleOf(labelOf(view, text)));
        step();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://reefa.vn/fanpage"}));

    // A finger that drags from a link scrolls; it opens nothing.
    const Vec2 from = middleOf(labelOf(view, "trang"));
    finger.drag(from, from + Vec2{0, 60});
    step();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WebViewTest, PicturesComeThroughTheSharedLoaderAndTheReaderStaysWhereTheyWere)
{
    engine::testing::TempFolder folder;
    const std::vector<std::uint8_t> pixels(100 * 200 * 4, 90);
    auto* picture = engine::createAutoreleased<engine::Image>();
    ASSERT_TRUE(picture->initWithRawData(pixels.data(), 100, 200));
    ASSERT_TRUE(picture->saveToFile(folder / "p.png"));
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> asked;
    WebView::setPictureLoader([&asked](const std::string& url, std::function<void(const std::string&)> done) {
        asked.emplace_back(url, std::move(done));
    });

    std::string page = "<img src=\"p.png\">";
    for (int i = 0; i < 60; ++i) page += "<p>Điều " + std::to_string(i) + "</p>";
    WebView* view = addView();
    view->loadHTMLString(page, "http://127.0.0.1:8090/privacy");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "http://127.0.0.1:8090/p.png");

    engine::ui::ScrollView* scroll = view->getScrollView();
    const auto fromTop = [scroll, view] {
        return scroll->getInnerContainerPosition().y - (view->getContentSize().height - scroll->getInnerContainerSize().height);
    };
    scroll->setInnerContainerPosition(scroll->getInnerContainerPosition() + Vec2{0, 300});
    const float heightBefore = scroll->getInnerContainerSize().height;
    asked[0].second(folder / "p.png");
    EXPECT_GE(scroll->getInnerContainerSize().height, heightBefore + 150) << "the page grew by the picture";
    EXPECT_EQ(fromTop(), 300);

    // A picture that arrives after its view has gone touches nothing of the view.
    view->loadHTMLString("<img src=\"late.png\">", "http://127.0.0.1:8090/privacy");
    ASSERT_EQ(asked.size(), 2u);
    view->removeFromParent();
    step(); // the view is freed
    asked[1].second(folder / "p.png");
    asked.clear(); // the loader's callbacks hold the pages
}
