#include "assetconnector/xml/MessageLimits.h"
#include "assetconnector/xml/MessageParser.h"
#include "tests/support/HostTest.h"
#include "tests/support/HostileNames.h"

#include <xercesc/dom/DOM.hpp>

namespace {

bool Parses(const UTF16String& text)
{
    AC::MessageParser parser;
    return parser.Parse(text) != nullptr;
}

TEST(MessageParser, RefusesHostileTexts)
{
    const std::string bomb =
        "<!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;\">]>";
    struct
    {
        const char* name;
        std::string text;
    } const rows[] = {
        {"empty", ""},
        {"white space", "  \n"},
        {"no markup", "host"},
        {"two roots", "<a/><b/>"},
        {"text behind the root", "<a/>x"},
        {"truncated", "<a><filePath path=\"/x\"/><errorInfo>cut"},
        {"mismatched", "<a><b></a></b>"},
        {"doctype", "<!DOCTYPE a><a/>"},
        {"external subset", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>"},
        {"external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"},
        {"parameter entity", "<!DOCTYPE a [<!ENTITY % x SYSTEM \"file:///etc/passwd\"> %x;]><a/>"},
        {"entity bomb", bomb + "<a>&y;</a>"},
        {"quadratic blow-up", "<!DOCTYPE a [<!ENTITY x \"" + Repeated("x", 100000) + "\">]><a>" +
                                  Repeated("&x;", 100000) + "</a>"},
        {"unknown entity", "<a><result>&nbsp;</result></a>"},
        {"control character", "<a><result>\x01</result></a>"},
        {"reference to a control character", "<a><result>&#1;</result></a>"},
        {"reference to a surrogate", "<a><result>&#xD800;</result></a>"},
        {"bare ampersand", "<a><result>a & b</result></a>"},
        {"doubled attribute", "<a><host ID=\"1\" ID=\"2\"/></a>"},
        {"4,097 levels", Repeated("<a>", 4097) + Repeated("</a>", 4097)},
        {"4,097 levels beside empty elements", Repeated("<a><b/><b/>", 4097) + Repeated("</a>", 4097)},
        {"12,001 names", "<a>" + ElementsOf(Numbered("n", 12000)) + "</a>"},
        {"257 names of one hash", "<a>" + ElementsOf(NamesOfHash(257)) + "</a>"},
        {"257 attributes of one hash", "<a><b" + AttributesOf(NamesOfHash(200)) + "/><b" +
                                           AttributesOf(NamesOfHash(257)).substr(200 * 28) + "/></a>"},
        {"a million levels", Repeated("<a>", 1000000)},
    };
    for (const auto& row : rows) {
        AC::MessageParser parser;
        EXPECT_EQ(parser.Parse(U(row.text)), nullptr) << row.name;
        EXPECT_FALSE(parser.Error().reason.empty()) << row.name;
    }
    for (const UTF16String& unit :
         {UTF16String(1, u'\0'), UTF16String(1, 0xD800), UTF16String(1, 0xDC00), UTF16String(1, 0xFFFE)}) {
        EXPECT_FALSE(Parses(u"<a><result>x" + unit + u"y</result></a>"));
        EXPECT_FALSE(Parses(u"<a/>" + unit));
        EXPECT_FALSE(Parses(u"<a><filePath path='x" + unit + u"'/></a>"));
    }
    // Bytes that were taken for another encoding.
    for (const UTF16String& text :
         {UTF16String{0xFFFE, 0x3C00, 0x6100, 0x2F00, 0x3E00}, UTF16String{0x3C00, 0x6100, 0x2F00, 0x3E00},
          UTF16String{0x613C, 0x3E2F}, UTF16String{u'<', 0, u'a', 0, u'/', 0, u'>', 0}})
        EXPECT_FALSE(Parses(text));
}

/// Wherever the text's blocks end that are looked at together.
TEST(MessageParser, CountsTheAttributesOfOneElement)
{
    const auto with = [](std::size_t count, const std::string& value = "=''") {
        return "<b" + AttributesOf(Numbered("n", count), value) + "/>";
    };
    struct
    {
        const char* name;
        std::string content;
        bool parses;
    } const rows[] = {
        {"256", with(256), true},
        {"257", with(257), false},
        {"257 colliding", "<b" + AttributesOf(NamesOfHash(257)) + "/>", false},
        {"256 each", with(256) + with(256), true},
        {"> in values", with(257, "='>'"), false},
        {"quotes in values", with(257, " =\t\"'\"") + with(257, "='\"'"), false},
        {"= in values", "<b c='" + Repeated("=", 1000) + "' d=\"'" + Repeated(" x='", 300) + "\"/>", true},
        {"= in text", "<b>\"" + Repeated(" x=\"'\"", 1000) + "</b>", true},
        {"comment", "<!--" + with(300) + "'-->", true},
        {"end of a comment", "<!--<\"-->\"" + Repeated("=", 300), true},
        {"instruction", "<?p" + AttributesOf(Numbered("n", 300)) + "?>", true},
        {"section", "<b><![CDATA[" + with(300) + with(300) + "]]></b>", true},
        {"behind a comment", "<!-- <![CDATA[ \" " + with(300) + " -->" + with(257), false},
        {"behind an instruction", "<?p <!-- " + with(300) + "?>" + with(257), false},
        {"behind a section", "<b><![CDATA[<!-- <?p " + with(300) + "]]>" + with(257) + "</b>", false},
        {"behind a text", "<b>]]&gt; &lt;!-- \" ' = " + Repeated("=", 300) + "</b>" + with(257), false},
    };
    for (const auto& row : rows)
        for (std::size_t shift = 0; shift < 130; ++shift) {
            AC::MessageParser parser;
            const std::string text = "<a>" + Repeated(" ", shift) + row.content + "</a>";
            ASSERT_EQ(parser.Parse(U(text)) != nullptr, row.parses)
                << row.name << " " << shift << " " << Narrow(parser.Error().reason);
            ASSERT_EQ(parser.Error().reason.find(u"too many attributes") == UTF16String::npos, row.parses);
        }
}

TEST(MessageParser, KeepsWhatIsWithinTheLimits)
{
    EXPECT_TRUE(Parses(U("<a>" + ElementsOf(Numbered("n", 11999)) + "</a>")));
    EXPECT_TRUE(Parses(U("<a>" + ElementsOf(NamesOfHash(250)) + ElementsOf(NamesOfHash(250)) + "</a>")));
    EXPECT_TRUE(Parses(U(Repeated("<a>", 4096) + Repeated("</a>", 4096))));
    for (std::size_t shift = 0; shift < 130; ++shift)
        EXPECT_TRUE(Parses(U("<a>" + Repeated("x", shift) + Repeated("\xF0\x9F\x8E\xAC", 150) + "</a>")));
}

TEST(MessageParser, TellsWhereATextIsWrong)
{
    const UTF16String tooMany = U(AttributesOf(Numbered("n", 256)) + " last=");
    struct
    {
        UTF16String text;
        std::size_t line;
        std::size_t column;
        UTF16String reason;
    } const rows[] = {
        {u"<a>\n  <b></c>\n</a>", 2, 8, u"'b'"},
        {u"<!DOCTYPE a><a/>", 1, 13, u"DOCTYPE"},
        {u"<?xml version='1.2'?><a/>", 1, 22, u"version"},
        {u"<a>\n\n" + UTF16String(1, u'\0') + u"</a>", 3, 1, u"zero"},
        {u"<a>&nbsp;</a>", 1, 10, u"'nbsp'"},
        {u"<a>\n<b\n" + tooMany + u"''/></a>", 3, tooMany.size(), u"attributes"},
        {u"<a>\r\r\n\n" + UTF16String(1, u'\0') + u"</a>", 4, 1, u"zero"},
        {u"<?xml version='1.0' encoding=\"UTF-8?><ftpSetting ftpPassword='secret'/><a b=\"c\"/>", 1, 78,
         u"'***'"},
        {u"<a><ftpSetting ftpPassword='&secret;'/></a>", 1, 37, u"entity '***'"},
        {u"<a><ftpSetting ftpPassword='a&secret'/></a>", 1, 37, u"'***'"},
        {u"<a><ftpSetting ftpPassword='a' secret='b' secret=''/></a>", 1, 50, u"'***'"},
        {u"<a><ftpSetting ftpPassword='a'/><secret/'/></a>", 1, 41, u"'***'"},
        {u"<a><ftpsetting PasWord='&secret;'/></a>", 1, 33, u"'***'"},
        {u"<a><filePath path='ftp://u:a&secret;@host/'/></a>", 1, 37, u"'***'"},
    };
    for (const auto& row : rows) {
        AC::MessageParser parser;
        ASSERT_EQ(parser.Parse(row.text), nullptr);
        const AC::ParseError& error = parser.Error();
        EXPECT_EQ(error.line, row.line) << Narrow(row.text);
        EXPECT_EQ(error.column, row.column) << Narrow(row.text);
        EXPECT_NE(error.reason.find(row.reason), UTF16String::npos) << Narrow(error.reason);
        EXPECT_EQ(error.reason.find(u"secret"), UTF16String::npos) << "a password may stand in a text";
    }
}

/// Writes down "name line:column" of each element.
class Places final : public AC::ParseObserver
{
public:
    void OnElement(const xercesc::DOMElement* element, const AC::TextPlace& place) override
    {
        list += Narrow(element->getTagName()) + ' ' + std::to_string(place.line) + ':' +
                std::to_string(place.column) + ' ';
    }

    std::string list;
};

TEST(MessageParser, TellsWhereElementsBegin)
{
    const struct
    {
        UTF16String text;
        const char* places;
    } kRows[] = {
        {u"<a/>", "a 1:1 "},
        {u"\xFEFF<a><b/></a>", "a 1:1 b 1:4 "},
        {u"<?xml version='1.0'?>\n<!-- <x> -->\n <a>\n  <b>\n</b><b/></a>", "a 3:2 b 4:3 b 5:5 "},
        {u"<a>\r\n<b/>\r<b/>\r\r\n\n<b/></a>", "a 1:1 b 2:1 b 3:1 b 6:1 "},
        {u"<a\n  x='>'\r\n y=\"/>\"\n><b\n/><b z='-->'/></a>", "a 1:1 b 4:2 b 5:3 "},
        {u"<a>\U0001F3AC\u00E9<b c='\U0001F3AC'/><b/></a >", "a 1:1 b 1:7 b 1:18 "},
        {u"<a><!-- </a> <b> - --><![CDATA[<b> ]] ]]><?p <b>?><b/>&lt;b><c/></a>", "a 1:1 b 1:51 c 1:61 "},
        {u"<a><b/></c>", "a 1:1 b 1:4 "},
        {u"<a>\x85<b/></a>", "a 1:1 b 1:5 "},
    };
    for (const auto& row : kRows) {
        Places places;
        AC::MessageParser().Parse(row.text, &places);
        EXPECT_EQ(places.list, row.places) << Narrow(row.text);
    }
}

TEST(MessageParser, IgnoresDeclaredEncodingAndByteOrderMark)
{
    for (const char* prefix : {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                               "\xEF\xBB\xBF", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"x-none\"?>"}) {
        AC::MessageParser parser;
        const xercesc::DOMDocument* const document = parser.Parse(U(std::string(prefix) + "<a>\xC3\xA9</a>"));
        ASSERT_NE(document, nullptr) << prefix;
        EXPECT_EQ(UTF16String(document->getDocumentElement()->getTextContent()), u"é");
    }
}

/// What is left of a text, refused or not, says nothing about the next one.
TEST(MessageParser, BeginsEachTextAnew)
{
    std::string elements, attributes;
    for (const std::string& name : Numbered("e", AC::MessageLimits::kMostNames / 2 + 1)) {
        elements += "<" + name + "/>";
        attributes += "<a " + name + "=''/>";
    }
    const std::string deep = Repeated("<a>", AC::MessageLimits::kDeepestElement / 2 + 1);
    const struct
    {
        std::string first, second;
    } kTexts[] = {
        {deep + "</b>", deep + Repeated("</a>", AC::MessageLimits::kDeepestElement / 2 + 1)},
        {"<a>" + elements + "</a>", "<b>" + attributes + "</b>"},
        {"<b>" + attributes + "</b>", "<a>" + elements + "</a>"},
        {"<a>left over&lt;&bad;</a>", "<a/>"},
    };
    for (const auto& texts : kTexts) {
        AC::MessageParser parser;
        parser.Parse(U(texts.first));
        const auto* const document = parser.Parse(U(texts.second));
        ASSERT_NE(document, nullptr) << Narrow(parser.Error().reason);
        EXPECT_TRUE(parser.Error().reason.empty());
        EXPECT_EQ(document->getDocumentElement()->hasChildNodes(), texts.second != "<a/>");
    }
}

/// What the scanner would let pass.
TEST(MessageParser, RefusesZerosAndHalfPairs)
{
    AC::MessageParser parser;
    for (const std::u16string_view zero : {std::u16string_view(u"<a/>\0", 5),
                                           {u"\0<a/>", 5},
                                           {u"<a/>\0<", 6},
                                           {u"<a/>\0<b>", 8},
                                           {u"<a/> \0x", 7},
                                           {u"<a>\0</a>", 8}}) {
        EXPECT_EQ(parser.Parse(UTF16String(zero)), nullptr);
        EXPECT_EQ(parser.Error().reason, u"a zero character is not accepted");
    }
    const auto text = [](const UTF16String& value) { return u"<a b='" + value + u"'/>"; };
    for (char16_t lead = 0xD800, trail = 0xDC00; lead <= 0xDBFF; ++lead, ++trail) {
        EXPECT_EQ(parser.Parse(text({lead})), nullptr) << lead;
        EXPECT_EQ(parser.Parse(text({lead, lead})), nullptr) << lead;
        EXPECT_EQ(parser.Parse(text({trail})), nullptr) << trail;
        EXPECT_NE(parser.Parse(text({lead, trail})), nullptr) << lead;
    }
}

}  // namespace
