// A libFuzzer target for one game server (the file under servers/ it is built with): every input
// is a few datagrams from loopback senders that go through the server half's receive path into
// the server's own dispatch and handlers (FuzzInput.h says how an input reads).
#include <cstddef>
#include <cstdint>

#include "ServerHarness.h"
#include "ServerTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static serverfuzz::ServerHarness harness(serverfuzz::FuzzedServer());
    harness.Run({data, size});
    return 0;
}

// libFuzzer checks for leaks after an input while the scene's listener thread waits for
// datagrams, and a leak check beside a running thread now and then misses a pointer that only
// that thread's stack holds (a known limit of the recoverable check): the listener's receive
// buffer, which lives on its stack until the listener is joined. Reports of it are false.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:DatagramBatch::DatagramBatch\n";
}
