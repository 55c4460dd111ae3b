/*
 * Carries HTTP requests from the main thread to one worker thread and brings their outcomes back.
 * start() copies a request's fields into a plain Transfer, keeps the request itself in _inFlight
 * under a new id and gives the Transfer to the Worker. The worker's loop turns it into a curl
 * handle, drives it beside the others and reports a Result under the same id. That report is
 * posted to the inbox for finish(), which looks the request up again and calls the observer, then
 * the request's callback. The two arrival queues and the stop flag cross threads under one mutex.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/MainThreadInbox.h"

#include <curl/curl.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

// What the worker needs of a request: plain data, since Ref objects stay on the main thread.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    bool post = false;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::size_t maxResponseBytes = 0;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};
};

// As complete() fills it, error is empty exactly when succeed is true. A 404 leaves succeed false,
// code 404, error "HTTP status 404" and the body still in data.
struct HttpClient::Result {
    bool succeed = false;
    long code = 0;
    std::string data;
    std::string error;
};

// One thread driving every transfer through a curl multi handle: immediate transfers start as
// soon as they arrive, queued ones one after another.
class HttpClient::Worker {
public:
    using Done = std::function<void(std::uint64_t id, Result result)>; // called on the worker

    explicit Worker(Done done) : _done(std::move(done))
    {
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)curlReady;
        _multi = curl_multi_init();
        _thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        // Cuts short a poll that could otherwise last up to a second. The join comes before the
        // cleanup because the leaving thread still detaches its handles from _multi.
        curl_multi_wakeup(_multi);
        _thread.join();
        curl_multi_cleanup(_multi);
    }

    void add(Transfer transfer, bool immediate)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            (immediate ? _arrivedImmediate : _queue).push_back(std::move(transfer));
        }
        // A wakeup sent while the worker is not polling makes its next poll return at once, so a
        // transfer added just after run() looked at the queues does not wait out that poll.
        curl_multi_wakeup(_multi);
    }

private:
    // One transfer in progress. curl keeps raw pointers to this object, its error buffer and the
    // POST body inside it, so it lives on the heap and must neither move nor die before release().
    struct Active {
        Transfer transfer;
        bool queued = false;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string data;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    // curl hands over the body already decoded, so the cap counts what would be kept.
    static std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* opaque)
    {
        auto* active = static_cast<Active*>(opaque);
        const std::size_t length = size * count;
        // data never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90
        // bytes held, a piece of 10 is kept and one of 11 refused.
        if (length > active->transfer.maxResponseBytes - active->data.size()) {
            active->tooLarge = true;
            return 0; // anything but `length` stops the transfer
        }
        active->data.append(bytes, length);
        return length;
    }

    void run()
    {
        for (;;) {
            std::deque<Transfer> arrived;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stopping) break;
                arrived.swap(_arrivedImmediate);
                // At most one queued transfer is active: the next leaves the queue only after
                // complete() has cleared _queuedRunning. begin() runs under the lock here, so it
                // must not take _mutex itself.
                if (!_queuedRunning && !_queue.empty()) {
                    begin(std::move(_queue.front()), true);
                    _queue.pop_front();
                }
            }
            for (Transfer& transfer : arrived) begin(std::move(transfer), false);
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            // Removing a handle from the multi invalidates its message, so the handle and code are
            // passed by value before complete() removes it.
            while (CURLMsg* message = curl_multi_info_read(_multi, &left))
                if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        // Stopping: what is still running is abandoned without a word.
        for (auto& [easy, active] : _active) {
            curl_multi_remove_handle(_multi, easy);
            release(*active);
        }
        _active.clear();
    }

    void begin(Transfer transfer, bool queued)
    {
        auto active = std::make_unique<Active>();
        active->transfer = std::move(transfer);
        active->queued = queued;
        if (queued) _queuedRunning = true;
        const Transfer& t = active->transfer;
        CURL* easy = curl_easy_init();
        active->easy = easy;
        for (const std::string& header : t.headers) active->headers = curl_slist_append(active->headers, header.c_str());
        curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
        // Both the given address and redirect targets are limited to these schemes, so a redirect
        // to a file: address fails the transfer.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.totalTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
        if (t.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
            // The explicit size lets the body hold zero bytes; curl would otherwise stop at the
            // first.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        }
        curl_multi_add_handle(_multi, easy);
        _active.emplace(easy, std::move(active));
    }

    void complete(CURL* easy, CURLcode code)
    {
        const auto found = _active.find(easy);
        if (found == _active.end()) return;
        std::unique_ptr<Active> active = std::move(found->second);
        _active.erase(found);
        curl_multi_remove_handle(_multi, easy);

        Result result;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.code);
        // Tested first, because the refused write also makes curl report an error, whose text
        // would not mention the cap.
        if (active->tooLarge) {
            result.error = "the answer is larger than " + std::to_string(active->transfer.maxResponseBytes) + " bytes";
            active->data.clear();
        } else if (code != CURLE_OK) {
            result.error = active->error[0] ? active->error : curl_easy_strerror(code);
        } else if (result.code < 200 || result.code > 299) {
            result.error = "HTTP status " + std::to_string(result.code);
        }
        result.succeed = code == CURLE_OK && result.code >= 200 && result.code <= 299;
        result.data = std::move(active->data);
        if (active->queued) _queuedRunning = false;
        const std::uint64_t id = active->transfer.id;
        release(*active);
        _done(id, std::move(result));
    }

    // The handle must already be out of _multi, as both callers see to. It goes before the header
    // list, which it still points to.
    static void release(Active& active)
    {
        curl_easy_cleanup(active.easy);
        curl_slist_free_all(active.headers);
    }

    Done _done;
    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::deque<Transfer> _arrivedImmediate;
    std::deque<Transfer> _queue;
    bool _stopping = false;
    bool _queuedRunning = false;                         // worker thread only
    std::map<CURL*, std::unique_ptr<Active>> _active;    // worker thread only
    std::thread _thread;
};

namespace {
std::unique_ptr<HttpClient> s_instance;

HttpClient::Observer& observerOfEveryExchange()
{
    static HttpClient::Observer observer;
    return observer;
}
} // namespace

HttpClient* HttpClient::getInstance()
{
    if (!s_instance) {
        s_instance.reset(new HttpClient());
        // Registered after curl (and the TLS library under it) is set up, so this runs first
        // at exit and the thread is gone before they clean up.
        static const bool stopAtExit = std::atexit(&HttpClient::destroyInstance) == 0;
        (void)stopAtExit;
    }
    return s_instance.get();
}

void HttpClient::destroyInstance() { s_instance.reset(); }

void HttpClient::setObserver(Observer observer) { observerOfEveryExchange() = std::move(observer); }

HttpClient::HttpClient() : _inbox(MainThreadInbox::create())
{
    _worker = std::make_unique<Worker>([this, inbox = _inbox](std::uint64_t id, Result result) {
        // Runs on the worker, so it only posts: finish() touches _inFlight and Ref objects, which
        // belong to the main thread.
        inbox->post([this, id, result = std::move(result)] { finish(id, result); });
    });
}

HttpClient::~HttpClient()
{
    // Closed before the join, since a transfer may still complete meanwhile, and what it posts
    // holds a `this` that is about to go.
    _inbox->close();
    _worker.reset();
}

void HttpClient::send(HttpRequest* request) { start(request, false); }

void HttpClient::sendImmediate(HttpRequest* request) { start(request, true); }

void HttpClient::start(HttpRequest* request, bool immediate)
{
    if (!request) return;
    Transfer transfer;
    // Each send takes a new id, so the same request sent twice is two exchanges with two
    // callbacks. The address, headers and body are copied now; the callback is read only in
    // finish().
    transfer.id = ++_nextId;
    transfer.post = request->getRequestType() == HttpRequest::Type::POST;
    transfer.url = request->getUrl();
    transfer.headers = request->getHeaders();
    if (transfer.post) transfer.body = request->getRequestData();
    transfer.maxResponseBytes = request->getMaxResponseBytes();
    transfer.connectTimeout = _connectTimeout;
    transfer.totalTimeout = _totalTimeout;
    _inFlight.emplace(transfer.id, request);
    _worker->add(std::move(transfer), immediate);
}

void HttpClient::finish(std::uint64_t id, const Result& result)
{
    const auto found = _inFlight.find(id);
    if (found == _inFlight.end()) return;
    // The local reference keeps the request alive through its callback. The entry is erased first,
    // because the callback may send again and alter _inFlight.
    RefPtr<HttpRequest> request = std::move(found->second);
    _inFlight.erase(found);
    HttpResponse* response = HttpResponse::create(request.get(), result.succeed, result.code, result.data, result.error);
    if (const Observer& observer = observerOfEveryExchange()) observer(*request, *response);
    if (const auto& callback = request->getResponseCallback()) callback(response);
}

} // namespace engine
