// Answers to the HTTP transfer: status line, headers, lengths and chunked
// bodies, served whole from a listener on the loopback address.
#include "framework/app/net/HTTPTransfer.h"

#include "support/FuzzInput.h"
#include "support/LoopbackAnswer.h"

#include <chrono>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzsupport::LoopbackAnswer server;
    server.Serve(std::string(fuzzsupport::Text(data, size)));
    {
        Vorn::HTTPTransfer transfer;
        transfer.SetTimeout(5000);
        transfer.SendRawRequest(server.Address() + "/", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // Polled closely rather than at the transfer's own 20 ms steps, and
        // given a moment to let its worker end, so that inputs run fast.
        while (transfer.PollResult() == Vorn::HTTPTransfer::RESULT_PENDING)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.Finish();
    return 0;
}
