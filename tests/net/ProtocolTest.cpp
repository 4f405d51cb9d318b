// A client's message read strictly: what is accepted, and what each refusal says.
#include "net/Protocol.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace {

// Feeds raw text to net::parseClientMessage and checks both outcomes: a refused message gives a
// false result and fills the caller's net::Refusal with a code and a detail, an accepted one gives
// a request whose fields are read through the result. The refusals are rows of a table run by one
// parameterised test, so another refusal needs just another row. The other tests cover the JSON
// string writer and the address splitter, and no state passes from one test to the next.
struct RefusedCase {
    // Ends up in the test's name, so gtest needs it unique among the rows and made of letters,
    // digits or underscores.
    const char* name;
    // A std::string because the rows for size and nesting are built at run time.
    std::string text;
    const char* code;
};

class RefusedMessage : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMessage, IsRefusedWithItsReason) {
    net::Refusal refusal;
    EXPECT_FALSE(net::parseClientMessage(GetParam().text, refusal));
    EXPECT_EQ(refusal.code, GetParam().code) << refusal.detail;
    EXPECT_FALSE(refusal.detail.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Protocol, RefusedMessage,
    ::testing::Values(
        RefusedCase{"NotJson", "play card 3", "malformed"},
        RefusedCase{"NotAnObject", "[1,2]", "malformed"},
        RefusedCase{"NoType", R"({"card":3})", "malformed"},
        RefusedCase{"UnknownType", R"({"type":"cheat"})", "malformed"},
        RefusedCase{"UnknownField", R"({"type":"draw","cards":7})", "malformed"},
        RefusedCase{"RepeatedField", R"({"type":"play","card":3,"card":4})", "malformed"},
        RefusedCase{"CardAsText", R"({"type":"play","card":"3"})", "malformed"},
        RefusedCase{"CardFraction", R"({"type":"play","card":3.5})", "malformed"},
        RefusedCase{"CardNegative", R"({"type":"play","card":-1})", "malformed"},
        RefusedCase{"ColourBlack", R"({"type":"play","card":3,"colour":"black"})", "malformed"},
        RefusedCase{"ThreeSeats", R"({"type":"create","name":"Ann","seats":3})", "malformed"},
        RefusedCase{"UnknownOption", R"({"type":"create","name":"Ann","seats":2,"options":{"jumpIn":true}})",
                    "malformed"},
        RefusedCase{"TargetOfTheOtherCondition",
                    R"({"type":"create","name":"Ann","seats":2,"options":{"win":"rounds","target":250}})", "malformed"},
        RefusedCase{"EmptyName", R"({"type":"join","name":"","code":"ABCDEF"})", "malformed"},
        RefusedCase{"LongName", R"({"type":"join","name":"abcdefghijklmnopqrstuvwxy","code":"ABCDEF"})", "malformed"},
        RefusedCase{"ControlInName", R"({"type":"join","name":"A\u0007n","code":"ABCDEF"})", "malformed"},
        RefusedCase{"BrokenUtf8InName", "{\"type\":\"join\",\"name\":\"A\xc3\",\"code\":\"ABCDEF\"}", "malformed"},
        RefusedCase{"CodeWithAnO", R"({"type":"join","name":"Ann","code":"ABCDEO"})", "malformed"},
        RefusedCase{"ShortToken", R"({"type":"resume","code":"ABCDEF","token":"abc"})", "malformed"},
        RefusedCase{"UpperCaseToken", R"({"type":"resume","code":"ABCDEF","token":"0123456789ABCDEF0123456789abcdef"})",
                    "malformed"},
        RefusedCase{"TooLarge", R"({"type":"draw","pad":")" + std::string(net::kLongestMessage, 'x') + "\"}",
                    "too-large"},
        RefusedCase{"DeepNesting", std::string(200, '[') + std::string(200, ']'), "malformed"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

TEST(Protocol, ReadsEveryRequestWithItsFields) {
    net::Refusal refusal;
    const auto create = net::parseClientMessage(
        R"({"type":"create","name":"Ann Lee","seats":4,"options":{"complexity":"hard","win":"rounds","target":5,"draw":"play","twister":"off"}})",
        refusal);
    ASSERT_TRUE(create) << refusal.detail;
    EXPECT_EQ(create->request, net::Request::Create);
    EXPECT_EQ(create->name, "Ann Lee");
    EXPECT_EQ(create->seats, 4);
    // Compares the whole struct, so each option has to arrive in its own field: "rounds" with 5
    // becomes the condition and kGameRounds5 together.
    EXPECT_EQ(create->options, (net::MatchOptions{kGameComplexityHard, kGameWinConditionRounds, kGameRounds5,
                                                  kGameDrawModeDrawAndPlay, kGameTwisterDisabled}));

    const auto plain = net::parseClientMessage(R"({"type":"create","name":"Jürgen","seats":2})", refusal);
    ASSERT_TRUE(plain) << refusal.detail;
    // A create without options is accepted and gets the defaults; its name also shows that
    // complete UTF-8 beyond ASCII passes.
    EXPECT_EQ(plain->options, net::MatchOptions{});

    const auto play = net::parseClientMessage(R"({"type":"play","card":41,"colour":"yellow"})", refusal);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->card, 41);
    EXPECT_EQ(play->colour, kCardColorYellow);

    const auto resume =
        net::parseClientMessage(R"({"type":"resume","code":"K7M2QZ","token":"0123456789abcdef0123456789abcdef"})",
                                refusal);
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->code, "K7M2QZ");
    EXPECT_EQ(resume->token, "0123456789abcdef0123456789abcdef");
}

TEST(Protocol, QuotesEveryByteAClientCouldNotRead) {
    std::string out;
    engine::json::appendString(out, "a\"b\\c\n\x01");
    EXPECT_EQ(out, R"("a\"b\\c\u000a\u0001")");
}

TEST(Protocol, SplitsOnlyWebSocketAddresses) {
    std::string host, port;
    // The closing slash is accepted and stays out of the port.
    EXPECT_TRUE(net::splitAddress("ws://127.0.0.1:8123/", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, "8123");
    // Three refusals: another scheme, no port, and a port that starts with digits but ends in a
    // letter.
    EXPECT_FALSE(net::splitAddress("http://127.0.0.1:8123", host, port));
    EXPECT_FALSE(net::splitAddress("ws://127.0.0.1", host, port));
    EXPECT_FALSE(net::splitAddress("ws://host:80x", host, port));
}

}  // namespace
