/*
 * Checks instruction reading layer by layer. CFieldStream splits text into comma-separated fields,
 * and FieldNumber reads numbers from them. Further tests cover the producer check,
 * ParseInstructions on whole texts, ReadInstructionFile on CP932 files, and ServiceRootOf. Texts
 * reads a fixed number of fields regardless of record ends, so a count past a line end shows how
 * the next record starts.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "formpilot/FieldStream.h"
#include "formpilot/Instructions.h"
#include "support/TextEncoding.h"

namespace {

std::vector<std::string> Texts(std::string_view input, int count) {
    CFieldStream stream(input);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(stream.Next().text);
    return texts;
}

using Strings = std::vector<std::string>;

TEST(FieldStream, QuotesBlanksAndLineEnds) {
    EXPECT_EQ(Texts("a,b,c", 3), (Strings{"a", "b", "c"}));
    // Unquoted fields lose their outer spaces and tabs but keep inner ones; quoted fields keep
    // everything, commas and line ends included.
    EXPECT_EQ(Texts("  a b  ,\t c\r\nd", 3), (Strings{"a b", "c", "d"}));
    EXPECT_EQ(Texts("\"x, y\",\" z \"", 2), (Strings{"x, y", " z "}));
    EXPECT_EQ(Texts("\"two\r\nlines\",n", 2), (Strings{"two\r\nlines", "n"}));
    // A lone \r, a lone \n and \r\n each end one record, and \r\n is counted only once.
    EXPECT_EQ(Texts("a\rb\nc\r\nd", 4), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(Texts(",,x", 3), (Strings{"", "", "x"}));
    EXPECT_EQ(Texts("\"q\" tail,n", 2), (Strings{"qtail", "n"}));  // nothing after a quote is lost
    // Two empty fields come before the line end, and the fifth Next already reads the first field
    // of the next record.
    EXPECT_EQ(Texts("0,clsAll,,\r\n1", 5), (Strings{"0", "clsAll", "", "", "1"}));
}

TEST(FieldStream, EndOfTextAndUnclosedQuotes) {
    // After "a," the remaining lines are empty or blank. Once the empty second field is read, the
    // stream is at the end of records, and further reads come back missing.
    CFieldStream stream("a,\r\n\r\n  \r\n");
    EXPECT_EQ(stream.Next().text, "a");
    const Field empty = stream.Next();  // ended by the line end: present, just empty
    EXPECT_FALSE(empty.missing);
    EXPECT_TRUE(stream.AtEndOfRecords());
    EXPECT_TRUE(stream.Next().missing);

    // An unclosed quote takes the rest of the text, commas included, and is flagged rather than
    // dropped.
    CFieldStream open("x,\"never closed, at all");
    open.Next();
    const Field field = open.Next();
    EXPECT_TRUE(field.unclosedQuote);
    EXPECT_EQ(field.text, "never closed, at all");

    CFieldStream trailingComma("a,");
    trailingComma.Next();
    EXPECT_FALSE(trailingComma.Next().missing);  // "a," announces a second, empty field
}

TEST(FieldStream, NumbersAreDecimalText) {
    EXPECT_EQ(FieldNumber("0"), 0.0);
    // Blanks around the number are allowed, and "-0.0" equals 0.0. Empty text, inf, nan, hex,
    // doubled signs and inner spaces are refused.
    EXPECT_EQ(FieldNumber(" -0.0 "), 0.0);
    EXPECT_EQ(FieldNumber("+1"), 1.0);
    EXPECT_EQ(FieldNumber("1e2"), 100.0);
    for (const char* notNumber : {"", " ", "abc", "1x", "inf", "nan", "0x0", "++1", "1 2"}) {
        EXPECT_FALSE(FieldNumber(notNumber).has_value()) << notNumber;
    }
}

TEST(Instructions, ProducerMustBeNorvidNewerThan141) {
    // The prefix must match with case, and characters 9 to 11 must be three digits whose value is
    // above 141. Whatever follows them is ignored, so the V999xyz case passes. Counting is by
    // characters, so the case with two kana before 142 has 142 at characters 9 to 11 and passes.
    const std::pair<const char*, bool> cases[] = {
        {"Norvid__142", true},
        {"Norvid__141", false},
        {"Norvid_V999xyz", true},
        {"Norvid__100", false},
        {"Norvid__0142", false},  // characters 9 to 11 are "014"
        {"Norvid__14", false},
        {"Norvid__", false},
        {"Norvid__14a", false},
        {"Norvid__ 42", false},
        {"norvid__142", false},
        {"Nervid__142", false},
        {"Norvidあい142", true},  // characters, not bytes, are counted
        {"", false},
    };
    for (const auto& [producer, supported] : cases) {
        EXPECT_EQ(IsSupportedProducer(producer), supported) << producer;
    }
}

TEST(Instructions, HeaderAndRecords) {
    InstructionFile file;
    const InstructionReadResult result = ParseInstructions(
        "\"Norvid__142\",12,34,\"text, with comma\",\"\",\"https://example.org/input?a=1\"\r\n"
        "0,\"inpText\",\"txtName\",\"山田邸, 二階\"\r\n"
        "1,\"inpText\",\"txtArea\",\"999\"\r\n"
        "\r\n"
        " 0 ,clsAll,,\r\n"
        "\"0\",\"atagJump\",\"https://example.org/\",\"\"\r\n"
        ",\"pullDn\",\"sel\",\"x\"\r\n",
        file);
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(file.header.producer, "Norvid__142");
    EXPECT_EQ(file.header.startAddress, "https://example.org/input?a=1");
    ASSERT_EQ(file.records.size(), 5u);
    EXPECT_EQ(file.records[0].command, "inpText");
    EXPECT_EQ(file.records[0].value, "山田邸, 二階");
    EXPECT_TRUE(file.records[0].carriedOut);
    EXPECT_FALSE(file.records[1].carriedOut);
    EXPECT_EQ(file.records[2].command, "clsAll");
    EXPECT_TRUE(file.records[2].carriedOut);
    EXPECT_EQ(file.records[2].line, 5);
    EXPECT_TRUE(file.records[3].carriedOut);
    EXPECT_FALSE(file.records[4].carriedOut);  // an empty skip flag is not 0
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_NE(file.warnings[0].find("line 7"), std::string::npos) << file.warnings[0];
}

TEST(Instructions, RefusalsSayWhatIsWrong) {
    struct Case {
        const char* text;
        InstructionProblem problem;
        const char* detail;
    } const cases[] = {
        {"\"Norvid__141\",0,0,\"\",\"\",\"http://h/\"\r\n", InstructionProblem::oldProducer,
         "Norvid__141"},
        {"\"Norvid__xyz\",0,0,\"\",\"\",\"http://h/\"\r\n", InstructionProblem::oldProducer, ""},
        {"\"Norvid__142\",0,0,\"\",\"\",\"file:///etc/passwd\"\r\n", InstructionProblem::badAddress,
         "file:///etc/passwd"},
        {"\"Norvid__142\",0,0,\"\",\"\",\"javascript:alert(1)\"\r\n",
         InstructionProblem::badAddress, ""},
        {"\"Norvid__142\",0,0,\"\",\"\"", InstructionProblem::malformed, "header"},
        {"\"Norvid__142\",0,0,\"\",\"\",\"http://h/\"\r\n0,\"inpText\",\"a\"\r\n",
         InstructionProblem::malformed, "only 3 of its 4 fields"},
        {"\"Norvid__142\",0,0,\"\",\"\",\"http://h/\"\r\n0,\"inpText\",\"a,b\r\n",
         InstructionProblem::malformed, "never closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InstructionFile file;
        const InstructionReadResult result = ParseInstructions(c.text, file);
        EXPECT_EQ(result.problem, c.problem);
        // An empty detail matches any text, because find of an empty string returns 0, so those
        // cases check only the problem.
        EXPECT_NE(result.detail.find(c.detail), std::string::npos) << result.detail;
    }
}

TEST(Instructions, FileIsReadAsCp932) {
    CTempFolder folder;
    const std::string path = folder / "in.csv";
    // ～ is written in CP932 and read back into the target, which shows the file is decoded to
    // UTF-8 before parsing.
    WriteBytes(path, Utf8ToCp932("\"Norvid__150\",0,0,\"～\",\"\",\"http://h:8080/a\"\r\n"
                                 "0,\"aTagClkjava\",\"計算～\",\"\"\r\n")
                         .text);
    InstructionFile file;
    ASSERT_TRUE(ReadInstructionFile(path, file).ok());
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.records[0].target, "計算～");

    WriteBytes(path, "\"Norvid__150\",0,0,\"\x82\",\"\",\"http://h/\"\r\n");  // a lone lead byte
    // Bytes that are not valid CP932 and a file that cannot be opened give different problems.
    EXPECT_EQ(ReadInstructionFile(path, file).problem, InstructionProblem::notCp932);
    EXPECT_EQ(ReadInstructionFile(folder / "missing.csv", file).problem,
              InstructionProblem::unreadable);
}

TEST(Instructions, ServiceRootIsSchemeHostAndPort) {
    // Scheme and host are lowercased, and the default ports are dropped (80 for http, 443 for
    // https). Path, query and fragment are cut off, and IPv6 brackets stay.
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/Input?x=1", "http://127.0.0.1:8080"},
        {"HTTPS://Example.ORG/path", "https://example.org"},
        {"http://example.org:80/", "http://example.org"},
        {"https://example.org:443", "https://example.org"},
        {"https://example.org:8443#top", "https://example.org:8443"},
        {"http://[::1]:9000/a", "http://[::1]:9000"},
        {"http://[::1]/a", "http://[::1]"},
    };
    for (const auto& [address, expected] : cases) {
        std::string root;
        EXPECT_TRUE(ServiceRootOf(address, root)) << address;
        EXPECT_EQ(root, expected);
    }
    // Refused here: no scheme at all, the ftp and mailto schemes, an empty host, and a port that
    // is not a number.
    for (const char* bad : {"", "example.org", "ftp://example.org/", "http:///path",
                            "http://host:port/", "http://:80/", "mailto:x@y"}) {
        std::string root;
        EXPECT_FALSE(ServiceRootOf(bad, root)) << bad;
    }
}

}  // namespace
