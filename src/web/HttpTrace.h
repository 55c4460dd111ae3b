#pragma once

// Every HTTP exchange of the process, as a trace "http" event with its "method", "url" and final
// "status" (0 when no answer came), written as the answer arrives: the web toolkit's requests
// and the page views' alike, since all of them go through the engine's HTTP client.
class HttpTrace {
public:
    // From now on, for the rest of the run. Main thread; calling it again changes nothing.
    static void start();
};
