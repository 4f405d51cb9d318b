// Any bytes as a client's message to the server. The reader refuses with a reason or gives a
// message whose every field is within what the protocol allows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Assert.h"
#include "net/Protocol.h"

// Hands the input to net::parseClientMessage as a view, without copying it, and holds each outcome
// to its own contract: a refusal must carry both a code and a detail, while a message must leave
// the refusal's code empty. An accepted message is then checked by its request, so only fields
// that matter to that request are looked at.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    net::Refusal refusal;
    const std::optional<net::ClientMessage> message = net::parseClientMessage(text, refusal);
    if (!message) {
        ENGINE_ASSERT(!refusal.code.empty() && !refusal.detail.empty(), "a refusal without its reason");
        return 0;
    }
    ENGINE_ASSERT(refusal.code.empty(), "a message read and refused at once");
    switch (message->request) {
        case net::Request::Create: {
            ENGINE_ASSERT(message->seats == 2 || message->seats == 4, "a room of neither two nor four");
            const net::MatchOptions& options = message->options;
            // Which targets are allowed depends on the win condition, so the condition picks the
            // option that the target is held against.
            ENGINE_ASSERT(winTargetOption(options.winCondition).holds(options.target), "a target of no condition");
            ENGINE_ASSERT(kComplexityOption.holds(options.complexity) && kDrawModeOption.holds(options.drawMode) &&
                              kTwisterModeOption.holds(options.twisterMode),
                          "an option outside its values");
            [[fallthrough]];
        }
        case net::Request::Join:
            ENGINE_ASSERT(!message->name.empty() && message->name.size() <= net::kLongestName, "a name out of bounds");
            for (const char c : message->name) {
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would compare
                // as -61 and fail as a control character.
                ENGINE_ASSERT(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a control character in a name");
            }
            // Create arrives here by the fallthrough and is excused, as only Join must name a room
            // by its code.
            ENGINE_ASSERT(message->request == net::Request::Create || net::isJoinCode(message->code), "a bad code");
            break;
        case net::Request::Resume:
            ENGINE_ASSERT(net::isJoinCode(message->code) && net::isToken(message->token), "a bad code or token");
            break;
        case net::Request::Play:
            ENGINE_ASSERT(message->card >= 0, "a card id below zero");
            break;
        case net::Request::Start:
        case net::Request::Draw:
        case net::Request::Pass:
            break;
    }
    return 0;
}
