#include "assetconnector/xml/MessageParser.h"

#include "assetconnector/host/XMLPlatform.h"
#include "assetconnector/xml/DomLinks.h"
#include "assetconnector/xml/MessageLimits.h"
#include "assetconnector/xml/NameLimits.h"
#include "assetconnector/xml/TextCheck.h"
#include "assetconnector/xml/TextPlaces.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <optional>
#include <string_view>

namespace AC {

namespace {

constexpr char16_t kTooManyNames[] = u"there are too many different names";

/// Ends a parse from inside a callback; the scanner lets it through.
struct Refusal
{
};

/// \return What the base class takes its memory from. \throws std::logic_error before there is any.
xercesc::MemoryManager* PlatformMemory()
{
    XMLPlatform::Require();
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

/// \return Whether a password may stand in the text: in what is called so or belongs to FTP, in whatever
///         case, or in an address as scheme://user:password@host.
bool MayHoldPassword(std::u16string_view text)
{
    const auto holds = [text](std::u16string_view word) {
        return std::search(text.begin(), text.end(), word.begin(), word.end(),
                           [](char16_t a, char16_t b) { return (a | 0x20) == b; }) != text.end();
    };
    const std::size_t address = text.find(u"://");
    return holds(u"pass") || holds(u"ftp") ||
           (address != std::u16string_view::npos && text.find(u'@', address) != std::u16string_view::npos);
}

/// \return The XML library's reason without what it quotes of the text, where there may be quotes, too.
UTF16String WithoutQuotes(UTF16String reason)
{
    const std::size_t first = reason.find(u'\'');
    const std::size_t last = reason.rfind(u'\'');
    if (first != last)
        reason.replace(first, last + 1 - first, u"'***'");
    return reason;
}

}  // namespace

MessageParser::MessageParser() : XercesDOMParser(nullptr, PlatformMemory())
{
    setValidationScheme(Val_Never);
    setDoNamespaces(false);
    setDoSchema(false);
    setLoadSchema(false);
    setLoadExternalDTD(false);
    setSkipDTDValidation(true);
    setDisableDefaultEntityResolution(true);
    setCreateEntityReferenceNodes(false);
    setCreateCommentNodes(false);
    setExitOnFirstFatalError(true);
    getScanner()->setErrorReporter(this);
}

MessageParser::~MessageParser() = default;

xercesc::DOMDocument* MessageParser::Parse(const UTF16String& text, ParseObserver* observer)
{
    std::u16string_view content = text;
    if (!content.empty() && content.front() == 0xFEFF)
        content.remove_prefix(1);
    mRun.clear();
    mDepth = 0;
    mNames = std::make_unique<NameLimits>();
    mError = {};
    mObserver = observer;
    mPlaces = observer == nullptr ? nullptr : std::make_unique<TextPlaces>(content);
    xercesc::DOMDocument* const document = ParseContent(content);
    mPlaces.reset();
    if (content.find_first_not_of(u" \t\r\n") == std::u16string_view::npos)
        mError.reason = u"the text is empty";
    // Where a quote or an ampersand was not escaped, a piece of a password may pass for a name.
    if (document == nullptr && MayHoldPassword(content))
        mError.reason = WithoutQuotes(mError.reason);
    return document;
}

xercesc::DOMDocument* MessageParser::ParseContent(std::u16string_view content)
{
    if (const std::optional<TextFlaw> flaw = FindFlaw(content)) {
        const TextPlace place = TextPlaces(content).PlaceOf(flaw->at);
        mError = {place.line, place.column, flaw->reason};
        return nullptr;
    }
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()),
                                      content.size() * sizeof(char16_t), "panel text");
    source.setEncoding(xercesc::XMLUni::fgXMLChEncodingString);
    try {
        parse(source);
    } catch (const Refusal&) {
        return nullptr;
    } catch (const xercesc::XMLException& exception) {
        mError = {0, 0, exception.getMessage()};
        return nullptr;
    } catch (const xercesc::DOMException& exception) {
        mError = {0, 0, exception.getMessage()};
        return nullptr;
    }
    // After a fatal error the tree so far is still there.
    return getErrorCount() == 0 ? getDocument() : nullptr;
}

void MessageParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection)
{
    if (!fWithinElement)
        return;
    if (!cdataSection) {
        mRun.append(chars, length);
        return;
    }
    EndRun();
    Append(createCDATASection(chars, length));
}

void MessageParser::Append(xercesc::DOMNode* child)
{
    DomLinks::AppendChild(static_cast<xercesc::DOMElement*>(fCurrentParent), child);
}

void MessageParser::EndRun()
{
    if (mRun.empty())
        return;
    Append(createText(mRun.data(), mRun.size()));
    mRun.clear();
}

void MessageParser::docPI(const XMLCh* /*target*/, const XMLCh* /*data*/) {}

void MessageParser::startElement(const xercesc::XMLElementDecl& declaration, unsigned int uriID,
                                 const XMLCh* prefix,
                                 const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                                 XMLSize_t attributeCount, bool isEmpty, bool isRoot)
{
    EndRun();
    if (mDepth == MessageLimits::kDeepestElement)
        Refuse(u"elements are nested too deeply");
    ++mDepth;
    if (!mNames->AddElement(declaration))
        Refuse(kTooManyNames);
    xercesc::DOMElement* const element = createElement(declaration.getFullName());
    for (XMLSize_t i = 0; i < attributeCount; ++i) {
        const xercesc::XMLAttr& scanned = *attributes.elementAt(i);
        xercesc::DOMAttr* const attribute = createAttr(scanned.getName());
        if (!mNames->AddAttribute(attribute->getName()))
            Refuse(kTooManyNames);
        DomLinks::AddAttribute(element, attribute, scanned.getValue(), attributeCount);
    }
    if (fWithinElement)
        Append(element);
    else
        getDocument()->appendChild(element);
    fCurrentParent = element;
    fWithinElement = true;
    if (mPlaces)
        mObserver->OnElement(element, mPlaces->NextElement());
    if (isEmpty)
        endElement(declaration, uriID, isRoot, prefix);
}

void MessageParser::endElement(const xercesc::XMLElementDecl& /*declaration*/, unsigned int /*uriID*/,
                               bool isRoot, const XMLCh* /*prefix*/)
{
    EndRun();
    fCurrentParent = DomLinks::ParentOf(static_cast<xercesc::DOMElement*>(fCurrentParent));
    fWithinElement = !isRoot;
    --mDepth;
}

void MessageParser::doctypeDecl(const xercesc::DTDElementDecl& /*declaration*/, const XMLCh* /*publicID*/,
                                const XMLCh* /*systemID*/, bool /*hasInternalSubset*/,
                                bool /*hasExternalSubset*/)
{
    Refuse(u"a DOCTYPE is not accepted");
}

void MessageParser::Refuse(const char16_t* reason)
{
    const xercesc::Locator* const place = getScanner()->getLocator();
    mError = {place->getLineNumber(), place->getColumnNumber(), reason};
    throw Refusal();
}

void MessageParser::XMLDecl(const XMLCh* version, const XMLCh* encoding, const XMLCh* standalone,
                            const XMLCh* actualEncoding)
{
    try {
        XercesDOMParser::XMLDecl(version, encoding, standalone, actualEncoding);
    } catch (const xercesc::DOMException&) {
        Refuse(u"the XML version is not supported");
    }
}

void MessageParser::error(unsigned int /*code*/, const XMLCh* /*domain*/,
                          xercesc::XMLErrorReporter::ErrTypes type, const XMLCh* text,
                          const XMLCh* /*systemID*/, const XMLCh* /*publicID*/, XMLFileLoc line,
                          XMLFileLoc column)
{
    if (type == xercesc::XMLErrorReporter::ErrType_Warning || !mError.reason.empty())
        return;
    mError = {line, column, text};
}

}  // namespace AC
