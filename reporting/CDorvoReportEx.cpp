/*
 * Builds a paged report from an XML template and draws its pages in tenths of a millimetre.
 * CreateReport reads the head (paper, fonts, data sources, sets) and keeps the bands and data
 * sections as pointers into the DOM; Finalize then picks a device, runs the queries, turns those
 * elements into drawable items and cuts the rows into pages. They run in that order, and Finalize
 * uses the template up: the DOM, the sets and the data sources are gone afterwards. DrawPage needs
 * just the items and two index lists, the last item of each row and the last row of each page.
 * m_nProcessing names the part being built and so decides where AddElement files an item and what
 * NextRow does.
 */
#include "reporting/CDorvoReportEx.h"

#include "dblib/CDBField.h"
#include "dblib/CFormulaContext.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/CFont.h"
#include "platform/CSqlReferenceBinder.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "reporting/CDREFunction.h"
#include "reporting/CDREGroup.h"
#include "reporting/CDRElementEx.h"
#include "reporting/CDRHlineEx.h"
#include "reporting/CDRImgEx.h"
#include "reporting/CDRRectangleEx.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CReportTemplateParser.h"
#include "reporting/CTemplateValue.h"
#include "reporting/IDatasource.h"
#include "reporting/IRecordset.h"
#include "reporting/RODBCDatasource.h"

#include <QRegularExpression>
#include <cmath>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

// Width and height in tenths of a millimetre. DOMElement_sheet uses sheetA4 and sheetA4Ext as the
// row index, so these two must stay 0 and 1.
const int CDorvoReportEx::s_sheetDims[2][2] = {{2100, 2970}, {2100, 3000}};
// Finalize registers its Verdana 8 under this id, replacing a template font that has the same one.
const QString CDorvoReportEx::strDefaultFontId = QStringLiteral("_default_");

namespace {

QString fromXml(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// The pointer belongs to the QString: it holds while that string lives unchanged, long enough for
// one call but not to be kept.
const XMLCh* toXml(const QString& s) {
    return reinterpret_cast<const XMLCh*>(s.utf16());
}

// The comparison is exact, so an element written "Row" is not a "row".
bool isNamed(const xercesc::DOMElement* element, const char16_t* name) {
    return xercesc::XMLString::equals(element->getTagName(), name);
}

// The element children of an element, in document order.
template <class F> void forEachElement(const xercesc::DOMElement* parent, F&& f) {
    // The next sibling is read after f has run, so f must not remove the element it is given.
    for (xercesc::DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            f(static_cast<xercesc::DOMElement*>(n));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Object, fonts, clean-up

CDorvoReportEx::CFontInfo::CFontInfo() = default;
CDorvoReportEx::CFontInfo::~CFontInfo() = default;

CDorvoReportEx::CDorvoReportEx()
    : m_strCaption(QStringLiteral("Stampato con corvaBiz di Helmark")),
      m_penReport(Qt::black, 2, Qt::SolidLine) {}

CDorvoReportEx::~CDorvoReportEx() {
    DoCleanup(0);
}

// The folder keeps its last slash so that a name can be appended: "C:\rep\a.xml" gives "C:/rep/".
// A path without a slash gives an empty folder.
void CDorvoReportEx::SetModulePath(const QString& path) {
    m_strModulePath = path;
    m_strModulePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = m_strModulePath.lastIndexOf(QLatin1Char('/'));
    m_strModuleDir = slash < 0 ? QString() : m_strModulePath.left(slash + 1);
}

// Ids with equal LOGFONTs share one CFontInfo, so that one font object serves them all.
// m_nShareCount counts the ids beyond the first: ids "a" and "b", both plain Verdana 8, give one
// info with a count of 1.
void CDorvoReportEx::AddFont(const QString& id, const QString& face, int size, bool italic, bool bold,
                             bool underline, bool strikeout) {
    // An id added again first gives up its old info. A count above 0 means that another id still
    // uses it, so only the count falls; at 0 this id was the last one.
    if (CFontInfo* old = m_mapFonts.take(id)) {
        if (old->m_nShareCount > 0)
            --old->m_nShareCount;
        else
            delete old;
    }
    auto info = std::make_unique<CFontInfo>();
    // The height holds the point size for now and serves the comparison below; Process_Fonts works
    // out the real height on a copy.
    info->m_lf.lfHeight = size;
    info->m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    info->m_lf.lfItalic = italic ? 1 : 0;
    info->m_lf.lfUnderline = underline ? 1 : 0;
    info->m_lf.lfStrikeOut = strikeout ? 1 : 0;
    info->m_lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    info->m_lf.lfQuality = PROOF_QUALITY;
    info->m_lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // LF_FACESIZE includes the closing null, hence one character less for the name.
    info->m_lf.lfFaceName = face.left(LF_FACESIZE - 1);
    info->m_nPointSize = size;
    for (CFontInfo* existing : std::as_const(m_mapFonts)) {
        if (existing->m_lf == info->m_lf) {
            ++existing->m_nShareCount;
            m_mapFonts.insert(id, existing);
            return;
        }
    }
    m_mapFonts.insert(id, info.release());
}

// Null for an unknown id and for a font Process_Fonts has not made yet; LayoutLines then keeps the
// font the context has. The CFont stays with its info, so callers must not delete it.
CFont* CDorvoReportEx::GetStyle(const QString& id) const {
    const CFontInfo* info = m_mapFonts.value(id, nullptr);
    return info ? info->m_pFont.get() : nullptr;
}

CDorvoReportEx::CFontInfo* CDorvoReportEx::GetFontInfo(const QString& id) const {
    return m_mapFonts.value(id, nullptr);
}

CDorvoReportEx::CFontInfo* CDorvoReportEx::GetFontInfoFromFontFile(const QString& file) const {
    for (CFontInfo* info : m_mapFonts)
        if (info->m_strFontFile == file)
            return info;
    return nullptr;
}

bool CDorvoReportEx::Process_Fonts() {
    for (CFontInfo* info : std::as_const(m_mapFonts)) {
        // A shared info turns up once for each of its ids, and fonts made by an earlier call are
        // kept.
        if (info->m_pFont)
            continue;
        // The point size as a height in tenths of a millimetre, the same on every device.
        LOGFONT lf = info->m_lf;
        // 72 points are 254 tenths of a millimetre, so 8 points give 28.2, rounded to 28. The
        // minus sign asks for that height of the characters themselves, without the internal
        // leading of the cell.
        lf.lfHeight = -std::lround(info->m_nPointSize * 254.0 / 72.0);
        auto font = std::make_unique<CFont>();
        font->CreateFontIndirect(&lf);
        info->m_pFont = std::move(font);
    }
    return true;
}

void CDorvoReportEx::ClearItemsList(QList<CDRElementEx*>& list) {
    qDeleteAll(list);
    list.clear();
}

// Empties the report before a load and on destruction. A keepParams other than 0 spares the
// parameters and the condition's values, which CreateReport needs because they are set before the
// template is loaded. Paper and page size are not reset: a template without a usable sheet element
// takes over those of the report before it.
void CDorvoReportEx::DoCleanup(int keepParams) {
    // Only a context made by CreateDefaultDC is deleted; one passed to Finalize belongs to the
    // caller.
    if (m_bOwnDC)
        delete m_pDC;
    m_pDC = nullptr;
    m_bOwnDC = false;

    ClearItemsList(m_lstReportItems);
    ClearItemsList(m_lstPageHdrItems);
    ClearItemsList(m_lstPageFtrItems);
    ClearItemsList(m_lstReportHdrItems);
    ClearItemsList(m_lstReportFtrItems);
    ClearItemsList(m_lstModuleItems);
    // Both lists hold indices, the first into the rows and the second into m_lstReportItems, and
    // mean nothing once the items are gone.
    m_lstPageItems.clear();
    m_lstRowItems.clear();

    for (auto it = m_mapFonts.begin(); it != m_mapFonts.end(); ++it) {
        CFontInfo* info = it.value();
        // Each id gives back its share and the last one deletes. With two ids the count starts at
        // 1: the first pass leaves 0 and keeps the info, the second reaches -1 and frees it.
        if (--info->m_nShareCount < 0)
            delete info;
    }
    m_mapFonts.clear();

    DoCleanupDataSources();
    if (keepParams == 0) {
        m_mapParams.clear();
        m_parametroValues.clear();
    }
    m_arrGroups.clear();
    m_arrDataSections.clear();

    // DOMElement_margin adds to these members, so every load has to start from 0.
    m_nTopMargin = m_nBottomMargin = m_nLeftMargin = m_nRightMargin = 0;
    m_nReportHeaderHeight = m_nReportFooterHeight = m_nPageHeaderHeight = m_nPageFooterHeight = 0;
    m_nPageCount = 0;
    m_nCurPage = 0;
    m_nRowOffset = 0;
    m_nRowBottom = 0;
    m_pPageHeader = m_pPageFooter = m_pReportHeader = m_pReportFooter = nullptr;
    m_pCurrentGroup = nullptr;
    m_pCurrentSet = nullptr;
    // Comes after the groups are dropped, because ReleaseDocument writes to the groups still
    // listed and those of the sets are already deleted.
    ReleaseDocument();

    qDeleteAll(m_arrParserParams);
    m_arrParserParams.clear();
}

// Also runs at the end of Finalize: the items hold finished texts by then and need no set to be
// drawn. Paging must be over, though, as it compares the items' groups, which become null here.
void CDorvoReportEx::DoCleanupDataSources() {
    // The groups go with their sets: no element keeps a pointer to one.
    for (const QList<CDRElementEx*>* list : {&m_lstReportItems, &m_lstPageHdrItems, &m_lstPageFtrItems,
                                             &m_lstReportHdrItems, &m_lstReportFtrItems, &m_lstModuleItems})
        for (CDRElementEx* element : *list)
            element->m_pGroup = nullptr;
    for (IRecordset* set : std::as_const(m_mapSets))
        for (CDREGroup* group : std::as_const(set->m_arrGroups))
            m_arrGroups.removeAll(group);
    m_pCurrentGroup = nullptr;
    // The sets go before the data sources they read from.
    qDeleteAll(m_mapSets);
    m_mapSets.clear();
    m_pCurrentSet = nullptr;
    qDeleteAll(m_mapDatasources);
    m_mapDatasources.clear();
    qDeleteAll(m_lstReplacedDatasources);
    m_lstReplacedDatasources.clear();
}

// Does nothing when the document is already gone, so that Process_Report and DoCleanup can both
// call it.
void CDorvoReportEx::ReleaseDocument() {
    if (!m_pDocument)
        return;
    // Nothing may point into the document once it is gone.
    for (CDREGroup* group : std::as_const(m_arrGroups))
        group->m_pHeader = group->m_pFooter = nullptr;
    m_arrDataSections.clear();
    m_pPageHeader = m_pPageFooter = m_pReportHeader = m_pReportFooter = nullptr;
    // release() frees the document with all its nodes, which is why every DOM pointer is cleared
    // first.
    m_pDocument->release();
    m_pDocument = nullptr;
}

// ---------------------------------------------------------------------------------------
// Loading

QString CDorvoReportEx::GetWholeAttributeValue(const xercesc::DOMElement* element, const QString& name) {
    // A missing attribute and an empty one both give an empty text.
    return element ? fromXml(element->getAttribute(toXml(name))) : QString();
}

QString CDorvoReportEx::GetAttributeValue(const xercesc::DOMElement* element, const QString& name) {
    return GetWholeAttributeValue(element, name).left(kMaxTextLength);
}

// Joins the text nodes directly under the element; text inside child elements and CDATA sections
// is left out. The cut applies to each node, so the joined text can be longer than kMaxTextLength.
QString CDorvoReportEx::GetTextContent(const xercesc::DOMElement* element) {
    QString text;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            text += fromXml(n->getNodeValue()).left(kMaxTextLength);
    return text;
}

// Loads the template but makes no pages. The data sources are opened during this walk, the sets
// when something first refers to them or goes through them. After a parse error the report is
// empty: the template loaded before is already gone.
bool CDorvoReportEx::CreateReport(const QString& path) {
    DoCleanup(1);
    SetModulePath(path);
    CReportTemplateParser parser;
    xercesc::DOMDocument* document = parser.Parse(m_strModulePath);
    if (!document) {
        AfxMessageBox(parser.ErrorText(), MB_ICONWARNING);
        return false;
    }
    // From here on the document is freed by ReleaseDocument.
    m_pDocument = document;
    DOMElement_report(m_pDocument->getDocumentElement());
    return true;
}

// The children are handled in document order, so the head has to stand before the body: a group
// header looks for a group that a set of the head declares.
void CDorvoReportEx::DOMElement_report(xercesc::DOMElement* element) {
    forEachElement(element, [this](xercesc::DOMElement* child) {
        if (isNamed(child, u"head"))
            DOMElement_head(child);
        else if (isNamed(child, u"body"))
            DOMElement_body(child);
        else if (isNamed(child, u"labels"))
            DOMElement_labels(child);
    });
}

// The order inside the head counts too. A set looks up its data source at once and is skipped with
// a message when that stands after it; a param has to come before the datasource whose dsn refers
// to it.
void CDorvoReportEx::DOMElement_head(xercesc::DOMElement* element) {
    forEachElement(element, [this](xercesc::DOMElement* child) {
        if (isNamed(child, u"margin"))
            DOMElement_margin(child);
        else if (isNamed(child, u"sheet"))
            DOMElement_sheet(child);
        else if (isNamed(child, u"param"))
            DOMElement_param(child);
        else if (isNamed(child, u"font"))
            DOMElement_font(child);
        else if (isNamed(child, u"datasource"))
            DOMElement_datasource(child);
        else if (isNamed(child, u"set"))
            DOMElement_set(child);
        else if (isNamed(child, u"parser"))
            DOMElement_parser(child);
    });
}

void CDorvoReportEx::DOMElement_margin(xercesc::DOMElement* element) {
    // Added, not assigned: two margin elements with top 50 and 20 give 70, that is 7 mm.
    m_nTopMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("top")));
    m_nBottomMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("bottom")));
    m_nLeftMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("left")));
    m_nRightMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("right")));
}

// The paper is the sheet as it is made, the page is the paper as it is turned. A4 in landscape has
// a paper of 2100 by 2970 and a page of 2970 by 2100; building, paging and drawing read the page.
void CDorvoReportEx::DOMElement_sheet(xercesc::DOMElement* element) {
    const QString type = GetWholeAttributeValue(element, QStringLiteral("type"));
    if (type == QLatin1String("a4") || type == QLatin1String("a4ext")) {
        m_nSheetType = type == QLatin1String("a4") ? sheetA4 : sheetA4Ext;
        m_nPaperWidth = s_sheetDims[m_nSheetType][0];
        m_nPaperHeight = s_sheetDims[m_nSheetType][1];
    } else if (type == QLatin1String("personal")) {
        m_nSheetType = sheetPersonal;
        m_nPaperWidth = CTemplateValue::Integer(GetWholeAttributeValue(element, QStringLiteral("width")));
        m_nPaperHeight = CTemplateValue::Integer(GetWholeAttributeValue(element, QStringLiteral("height")));
    } else {
        // Another type keeps the paper the report had; an orientation then turns that paper.
        m_nSheetType = sheetOther;
    }
    const QString orientation = GetWholeAttributeValue(element, QStringLiteral("orientation"));
    if (orientation == QLatin1String("portrait")) {
        m_nPageOrientation = orientationPortrait;
        m_nPageWidth = m_nPaperWidth;
        m_nPageHeight = m_nPaperHeight;
    } else if (orientation == QLatin1String("landscape")) {
        m_nPageOrientation = orientationLandscape;
        m_nPageWidth = m_nPaperHeight;
        m_nPageHeight = m_nPaperWidth;
    } else {
        // The page size is not taken from the paper here and stays as it was.
        m_nPageOrientation = orientationOther;
    }
}

void CDorvoReportEx::DOMElement_param(xercesc::DOMElement* element) {
    const QString id = GetAttributeValue(element, QStringLiteral("id"));
    // A value set before loading wins; the template's own is just the default. Of two params with
    // one id the first counts.
    if (!m_mapParams.contains(id))
        m_mapParams.insert(id, GetAttributeValue(element, QStringLiteral("value")));
}

void CDorvoReportEx::DOMElement_font(xercesc::DOMElement* element) {
    auto yes = [element](const char* name) {
        return CTemplateValue::FlagYes(GetAttributeValue(element, QString::fromLatin1(name)));
    };
    AddFont(GetAttributeValue(element, QStringLiteral("id")),
            GetAttributeValue(element, QStringLiteral("face")),
            CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("size"))), yes("italic"),
            yes("bold"), yes("underline"), yes("strikeout"));
}

void CDorvoReportEx::DOMElement_datasource(xercesc::DOMElement* element) {
    const QString id = GetAttributeValue(element, QStringLiteral("id"));
    QString dsn = GetAttributeValue(element, QStringLiteral("dsn"));
    // Replaced before the source is opened, so that a dsn can be handed in as a parameter.
    CheckForParam(dsn);
    // "type", "param" and "usecursorlib" have no effect.
    std::unique_ptr<IDatasource> source =
        m_datasourceFactory ? m_datasourceFactory() : std::make_unique<RODBCDatasource>();
    if (!source)
        return;
    source->m_strName = id;
    if (!dsn.isEmpty())
        source->m_strConnect = dsn;
    // A source that does not open is not registered: an earlier one with the same id stays in
    // place, and with none a set naming it gets the message of DOMElement_set.
    if (!source->Open())
        return;
    // A data source declared again replaces the earlier one, which the sets declared on it
    // still use: it is closed with the others.
    if (IDatasource* old = m_mapDatasources.take(id))
        m_lstReplacedDatasources.append(old);
    m_mapDatasources.insert(id, source.release());
}

void CDorvoReportEx::DOMElement_set(xercesc::DOMElement* element) {
    const QString id = GetAttributeValue(element, QStringLiteral("id"));
    const QString sourceName = GetAttributeValue(element, QStringLiteral("datasource"));
    IDatasource* source = m_mapDatasources.value(sourceName, nullptr);
    if (!source) {
        AfxMessageBox(QStringLiteral("Datasource %1 non trovato").arg(sourceName), MB_ICONWARNING);
        return;
    }
    IRecordset* set = source->CreateRecordset();
    if (!set)
        return;
    set->m_strName = id;
    set->m_pReport = this;
    // DOMElement_group and DOMElement_function read this member to tie themselves to the set; it
    // is set just while the children are read.
    m_pCurrentSet = set;
    forEachElement(element, [this, set](xercesc::DOMElement* child) {
        if (isNamed(child, u"query")) {
            // "ifempty" names the parameter whose emptiness chooses this query.
            const QString ifEmpty = GetAttributeValue(child, QStringLiteral("ifempty")).trimmed();
            if (ifEmpty.isEmpty()) {
                set->m_strQuery = DOMElement_query(child);
            } else {
                set->m_strIfEmptyParam = ifEmpty;
                set->m_strQueryIfEmpty = DOMElement_query(child);
            }
        } else if (isNamed(child, u"group")) {
            // The group is listed twice: the set owns it and deletes it, while m_arrGroups serves
            // FindGroup and gives paging the order of declaration.
            if (CDREGroup* group = DOMElement_group(child)) {
                set->m_arrGroups.append(group);
                m_arrGroups.append(group);
            }
        }
    });
    // A set declared again replaces the earlier one, whose groups die with it. They leave
    // m_arrGroups first, and m_pCurrentGroup is cleared when it still names one of them, as
    // happens when the new set declares no group.
    if (IRecordset* old = m_mapSets.take(id)) {
        for (CDREGroup* group : std::as_const(old->m_arrGroups))
            m_arrGroups.removeAll(group);
        if (old->m_arrGroups.contains(m_pCurrentGroup))
            m_pCurrentGroup = nullptr;
        delete old;
    }
    m_mapSets.insert(id, set);
    m_pCurrentSet = nullptr;
}

QString CDorvoReportEx::DOMElement_query(xercesc::DOMElement* element) {
    QString query = GetTextContent(element);
    // Removing "\r" first makes a Windows line end one space, not two. Without that space the last
    // word of a line would join the first of the next. The references stay in the text until the
    // set is opened.
    query.remove(QLatin1Char('\r'));
    query.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return query.trimmed();
}

CDREGroup* CDorvoReportEx::DOMElement_group(xercesc::DOMElement* element) {
    auto* group = new CDREGroup;
    // Stored in upper case, since FindGroup compares exactly and its callers raise the name they
    // look for.
    group->m_strName = GetAttributeValue(element, QStringLiteral("name")).toUpper();
    // Read by DOMElement_function for the children. It stays set after the return, until another
    // group is declared or Process_DataSections clears it.
    m_pCurrentGroup = group;
    forEachElement(element, [this, group](xercesc::DOMElement* child) {
        if (isNamed(child, u"field"))
            group->AddKey(GetAttributeValue(child, QStringLiteral("name")));
        else if (isNamed(child, u"function"))
            DOMElement_function(child);
    });
    group->m_pRecordset = m_pCurrentSet;
    group->m_pReport = this;
    return group;
}

void CDorvoReportEx::DOMElement_function(xercesc::DOMElement* element) {
    auto function = std::make_unique<CDREFunction>();
    function->m_strName = GetAttributeValue(element, QStringLiteral("name"));
    function->m_pGroup = m_pCurrentGroup;
    QString definition;
    // Searched from the end: the last text node is the definition, and any text before it is
    // ignored. Line breaks are dropped without a space, unlike in a query.
    for (xercesc::DOMNode* n = element->getLastChild(); n; n = n->getPreviousSibling()) {
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE) {
            definition = fromXml(n->getNodeValue()).left(kMaxTextLength);
            break;
        }
    }
    definition.remove(QLatin1Char('\r'));
    definition.remove(QLatin1Char('\n'));
    function->Parse(definition.trimmed());
    function->m_pRecordset = m_pCurrentSet;
    if (m_pCurrentGroup) {
        // The name is copied first because arguments are evaluated in no fixed order: release()
        // could empty the pointer before the name was read from it. Without a current group the
        // function is freed on return.
        const QString name = function->m_strName;
        m_pCurrentGroup->AddFunction(name, function.release());
    }
}

void CDorvoReportEx::DOMElement_parser(xercesc::DOMElement* element) {
    forEachElement(element, [this](xercesc::DOMElement* child) {
        if (isNamed(child, u"parserparam"))
            DOMElement_parserparam(child);
    });
}

void CDorvoReportEx::DOMElement_parserparam(xercesc::DOMElement* element) {
    auto attribute = [element](const char* name) {
        return GetWholeAttributeValue(element, QString::fromLatin1(name));
    };
    // The list owns these objects until DoCleanup. Process_Report shows them in a dialog and
    // copies the answers into the parameters.
    m_arrParserParams.append(new CDlgStandardParser::CParam(
        attribute("type"), attribute("name"), attribute("label"),
        attribute("mandatory") == QLatin1String("yes"), attribute("value"), false));
}

// Only the module becomes drawable items at this point. The other children are remembered as DOM
// elements and built by Finalize, when the device and the fonts are there.
void CDorvoReportEx::DOMElement_body(xercesc::DOMElement* element) {
    forEachElement(element, [this](xercesc::DOMElement* child) {
        if (isNamed(child, u"reportheader"))
            DOMElement_reportheader(child);
        else if (isNamed(child, u"pageheader"))
            DOMElement_pageheader(child);
        else if (isNamed(child, u"pagefooter"))
            DOMElement_pagefooter(child);
        else if (isNamed(child, u"reportfooter"))
            DOMElement_reportfooter(child);
        else if (isNamed(child, u"module"))
            DOMElement_module(child);
        else if (isNamed(child, u"groupheader"))
            DOMElement_groupheader(child);
        else if (isNamed(child, u"groupfooter"))
            DOMElement_groupfooter(child);
        else if (isNamed(child, u"datasection"))
            DOMElement_datasection(child);
    });
}

namespace {

// A header or footer: its height, and the element the report builds it from later.
void readBand(xercesc::DOMElement* element, int& height, xercesc::DOMElement*& section) {
    height = CTemplateValue::Integer(CDorvoReportEx::GetAttributeValue(element, QStringLiteral("height")));
    section = element;
}

} // namespace

void CDorvoReportEx::DOMElement_reportheader(xercesc::DOMElement* element) {
    readBand(element, m_nReportHeaderHeight, m_pReportHeader);
}

void CDorvoReportEx::DOMElement_pageheader(xercesc::DOMElement* element) {
    readBand(element, m_nPageHeaderHeight, m_pPageHeader);
}

void CDorvoReportEx::DOMElement_pagefooter(xercesc::DOMElement* element) {
    readBand(element, m_nPageFooterHeight, m_pPageFooter);
}

void CDorvoReportEx::DOMElement_reportfooter(xercesc::DOMElement* element) {
    readBand(element, m_nReportFooterHeight, m_pReportFooter);
}

void CDorvoReportEx::DOMElement_module(xercesc::DOMElement* element) {
    // Makes AddElement file what is built in the module list, at its own coordinates with no
    // margin added.
    m_nProcessing = processModule;
    DOMEntity_report_content(element);
    m_nProcessing = processNone;
}

// A name no set has declared is ignored, and of two headers for one group the last counts. The
// page flags are read from this element during paging, so the document has to live until then.
void CDorvoReportEx::DOMElement_groupheader(xercesc::DOMElement* element) {
    if (CDREGroup* group = FindGroup(GetAttributeValue(element, QStringLiteral("group")).toUpper()))
        group->m_pHeader = element;
}

void CDorvoReportEx::DOMElement_groupfooter(xercesc::DOMElement* element) {
    if (CDREGroup* group = FindGroup(GetAttributeValue(element, QStringLiteral("group")).toUpper()))
        group->m_pFooter = element;
}

void CDorvoReportEx::DOMElement_datasection(xercesc::DOMElement* element) {
    AddToDataSections(element);
}

// The name must be in upper case. When two sets declare the same name, the group declared first is
// found.
CDREGroup* CDorvoReportEx::FindGroup(const QString& name) const {
    for (CDREGroup* group : m_arrGroups)
        if (group->m_strName == name)
            return group;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Parameters, references, data and expression texts

const CDBField* CDorvoReportEx::ReferencedField(IRecordset* set, const QString& column) {
    // A set whose own statement is being bound cannot give a value to itself.
    if (m_setsOpening.contains(set))
        return nullptr;
    // A set is opened by the first reference to it and stays open, so later references read the
    // row it stands on.
    if (!set->IsOpen())
        set->Open(nullptr);
    return set->GetField(column.toUpper().toUtf8().constData());
}

// Replaces references by plain text: "@set.column" by the field in the set's current row, "@name"
// by the parameter, an unknown name by nothing. A dotted name whose first part is no set is looked
// up whole among the parameters. With cod = "C12", "Cliente @cod" becomes "Cliente C12", and the
// search goes on from position 11. SQL goes through BindReferences instead, where values are
// bound.
void CDorvoReportEx::CheckForParam(QString& text) {
    qsizetype pos = 0;
    while ((pos = text.indexOf(QLatin1Char('@'), pos)) >= 0) {
        const qsizetype end = CSqlReferenceBinder::NameEnd(text, pos + 1);
        const QString name = text.mid(pos + 1, end - pos - 1);
        QString value;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot >= 0 && name.left(dot) == QLatin1String("_report")) {
            pos = end; // resolved when the element is drawn
            continue;
        }
        if (IRecordset* set = dot >= 0 ? m_mapSets.value(name.left(dot), nullptr) : nullptr) {
            if (const CDBField* field = ReferencedField(set, name.mid(dot + 1)))
                value = field->AsString();
        } else {
            value = m_mapParams.value(name);
        }
        text.replace(pos, end - pos, value);
        // One pass: the inserted value is not read again, so an "@" in it stays.
        pos += value.size();
    }
}

QString CDorvoReportEx::BindReferences(const QString& sql, QVariantList& values, IRecordset* opening) {
    struct Opening {
        QSet<IRecordset*>& sets;
        IRecordset* set;
        // Takes the set out again on every way out, an exception included. With no set given
        // nothing was inserted and the removal finds nothing.
        ~Opening() { sets.remove(set); }
    } guard{m_setsOpening, opening};
    // While the set is listed, ReferencedField refuses it. A query that refers to its own set, or
    // two sets whose queries refer to each other, thus get no value instead of opening one another
    // without end.
    if (opening)
        m_setsOpening.insert(opening);

    // What a reference stands for: kept as written ("_report."), SQL text (only "parametro",
    // whose condition carries its values behind "?" markers), or a value.
    using Reference = CSqlReferenceBinder::Reference;
    return CSqlReferenceBinder::Bind(sql, values, [this](const QString& name) {
        Reference r;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (name.isEmpty()) {
            r.kind = Reference::SqlText; // an "@" without a name disappears
        } else if (dot >= 0 && name.left(dot) == QLatin1String("_report")) {
            r.kind = Reference::Keep;
        } else if (IRecordset* set = dot >= 0 ? m_mapSets.value(name.left(dot), nullptr) : nullptr) {
            // A column that is not found is bound as a null and reads as an empty text.
            const CDBField* field = ReferencedField(set, name.mid(dot + 1));
            r.bound = field ? field->AsVariant() : QVariant();
            r.text = field ? field->AsString() : QString();
        } else if (name == QLatin1String("parametro")) {
            r.kind = Reference::SqlText;
            r.text = m_mapParams.value(name);
            r.textValues = m_parametroValues;
        } else {
            r.text = m_mapParams.value(name);
            r.bound = r.text;
        }
        return r;
    });
}

// The text comes from the row the set stands on. An unknown set gives an empty text without a
// message, and a set whose own statement is being bound is not opened from here.
QString CDorvoReportEx::RetrieveData(const QString& set, const QString& field, const QString& type,
                                     int decimals) {
    IRecordset* recordset = m_mapSets.value(set, nullptr);
    if (!recordset)
        return QString();
    if (!recordset->IsOpen() && !m_setsOpening.contains(recordset))
        recordset->Open(nullptr);
    QString text;
    recordset->GetFieldText(field.toUtf8().constData(), type.toUtf8().constData(), decimals, text);
    return text;
}

namespace {

// "prestr", "poststr" and "startonnewline" around a value that is not empty.
QString withAffixes(QString value, const xercesc::DOMElement* element) {
    // An empty value stays empty, so that a prefix such as "Tel. " never stands alone.
    if (value.isEmpty())
        return value;
    const QString pre = CDorvoReportEx::GetAttributeValue(element, QStringLiteral("prestr"));
    const QString post = CDorvoReportEx::GetAttributeValue(element, QStringLiteral("poststr"));
    if (!pre.isEmpty())
        value = pre + value;
    if (!post.isEmpty())
        value += post;
    // Comes last so that the break stands before the prefix: "Tel. " and "123" give "\r\nTel.
    // 123".
    if (CTemplateValue::FlagYes(CDorvoReportEx::GetAttributeValue(element, QStringLiteral("startonnewline"))))
        value = QStringLiteral("\r\n") + value;
    return value;
}

} // namespace

QString CDorvoReportEx::GetDataText(const xercesc::DOMElement* element) {
    // The number of decimals may itself be a reference, so it is replaced before it is read as an
    // integer.
    QString decimals = GetAttributeValue(element, QStringLiteral("decimaldigit"));
    CheckForParam(decimals);
    const QString value =
        RetrieveData(GetAttributeValue(element, QStringLiteral("set")),
                     GetAttributeValue(element, QStringLiteral("field")),
                     GetAttributeValue(element, QStringLiteral("type")), CTemplateValue::Integer(decimals));
    return withAffixes(value, element);
}

// References are replaced in the text of the formula before it is evaluated, so it works on the
// values of the current rows. A formula that cannot be evaluated gives an empty text, without the
// affixes.
QString CDorvoReportEx::GetExpressionText(const xercesc::DOMElement* element) {
    QString decimals = GetAttributeValue(element, QStringLiteral("decimaldigit"));
    CheckForParam(decimals);
    const int precision = CTemplateValue::Integer(decimals);
    QString formula = GetTextContent(element);
    CheckForParam(formula);
    CFormulaContext context;
    context.SetFormula(formula);
    // A negative decimaldigit leaves the precision the context has by itself.
    if (precision >= 0)
        context.SetPrecision(precision);
    const Decimal result = context.Eval();
    if (context.GetStatus() != 1)
        return QString();
    return withAffixes(result.ToString2(LOCALE_SYSTEM, true), element);
}

// ---------------------------------------------------------------------------------------
// Building

std::unique_ptr<CDC> CDorvoReportEx::CreateDefaultDC() {
    // The default printer comes first because texts are measured and broken on this context; the
    // screen stands in when there is no printer.
    if (std::unique_ptr<CDC> printer = GetSystemDefaultPrinterDC())
        return printer;
    auto dc = std::make_unique<CDC>();
    dc->CreateScreenDC();
    return dc;
}

// Builds and pages what CreateReport has loaded. It can be called once for each load: the document
// is released by the first call, and a second one returns false. A context passed in must outlive
// its use by the report, while one made here is deleted by the next Finalize or by DoCleanup.
bool CDorvoReportEx::Finalize(CDC* dc, bool correctOffsets) {
    if (m_bOwnDC)
        delete m_pDC;
    m_pDC = nullptr;
    m_bOwnDC = false;
    if (dc) {
        m_pDC = dc;
    } else {
        m_pDC = CreateDefaultDC().release();
        m_bOwnDC = true;
    }
    // One unit is a tenth of a millimetre and y grows upwards, so positions down the page are
    // negative for the device.
    m_pDC->SetMapMode(MM_LOMETRIC);
    if (correctOffsets && dc) {
        QPoint offset(m_pDC->GetDeviceCaps(PHYSICALOFFSETX), m_pDC->GetDeviceCaps(PHYSICALOFFSETY));
        m_pDC->DPtoLP(&offset);
        // A printer's origin is the corner of its printable area, not of the sheet. With an offset
        // of 4 mm, a left margin of 100 becomes 60 and the print still stands 10 mm from the edge.
        // The converted y is negative in this mapping mode, hence abs.
        m_nLeftMargin -= std::abs(offset.x());
        m_nTopMargin -= std::abs(offset.y());
    }
    // Must be added before Process_Fonts runs, or it would have no CFont.
    AddFont(strDefaultFontId, QStringLiteral("Verdana"), 8, false, false, false, false);
    m_dtTimeStamp = COleDateTime::GetCurrentTime();
    if (m_strModulePath.isEmpty())
        return false;
    const bool result = Process_Report();
    DoCleanupDataSources();
    m_nCurPage = 0;
    return result;
}

// The order of the steps carries the result. The dialog's answers come first because the queries
// use them, and the fonts before any building because boxes with automatic height measure their
// text. The bands are built before paging because their final heights decide how much room the
// rows have.
bool CDorvoReportEx::Process_Report() {
    if (!m_pDocument)
        return false;
    // Releases the document on every return, also when the dialog is cancelled or a section fails.
    struct Release {
        CDorvoReportEx* report;
        ~Release() { report->ReleaseDocument(); }
    } release{this};

    if (!m_arrParserParams.isEmpty()) {
        CDlgStandardParser dialog(CMessageBoxUtility::MainWindow(), m_arrParserParams);
        if (dialog.DoModal() != IDOK)
            return false;
        for (const CDlgStandardParser::CParam* param : std::as_const(m_arrParserParams))
            SetParam(param->GetName(), param->GetValue());
    }
    Process_Fonts();
    if (!Process_DataSections())
        return false;
    // The page header and footer come before the report footer, whose greatest height is worked
    // out from theirs.
    Process_PageHeader();
    Process_PageFooter();
    Process_ReportHeader();
    Process_ReportFooter();
    m_nProcessing = processNone;
    if (!m_arrDataSections.isEmpty()) {
        // The first section alone chooses how the report is paged, as labels or as rows.
        const xercesc::DOMElement* first = m_arrDataSections.first();
        if (isNamed(first, u"labels") && !Process_PagingLabels())
            return false;
        if (isNamed(first, u"datasection") && !Process_Paging())
            return false;
    } else if (!m_lstModuleItems.isEmpty() || !m_lstReportHdrItems.isEmpty() ||
               !m_lstPageHdrItems.isEmpty() || !m_lstPageFtrItems.isEmpty() ||
               !m_lstReportFtrItems.isEmpty()) {
        // A report made of its bands alone (a notice, a message) is one page of them; an empty
        // body has no page.
        return Process_Paging();
    }
    return true;
}

bool CDorvoReportEx::Process_Section(int processing, xercesc::DOMElement* section) {
    m_nProcessing = processing;
    // Each band counts its rows from its own top, so nothing may be left over from the band
    // before. A missing section just resets these.
    m_nRowOffset = 0;
    m_nRowBottom = 0;
    if (section)
        DOMEntity_report_content(section);
    // A header laid out in rows is as tall as its rows, never less than its own height.
    if (section && (processing == processPageHeader || processing == processReportHeader)) {
        bool rows = false;
        forEachElement(section,
                       [&rows](xercesc::DOMElement* child) { rows = rows || isNamed(child, u"row"); });
        int& height = processing == processPageHeader ? m_nPageHeaderHeight : m_nReportHeaderHeight;
        // Rows of 40 and 60 leave an offset of 100 and a row bottom of 0, so a header declared 80
        // high becomes 100. Elements standing after the last row still have their bottom in
        // m_nRowBottom, which is why it is added.
        if (rows)
            height = std::max(height, m_nRowOffset + m_nRowBottom);
    }
    // A report footer is as tall as its content (notes that grow with their text), up to the
    // page's room below the page header and above the page footer; what stands lower is cut.
    if (section && processing == processReportFooter) {
        const int room = std::max(0, m_nPageHeight - m_nTopMargin - m_nBottomMargin - m_nPageHeaderHeight -
                                         m_nPageFooterHeight);
        // With a declared height of 200, content down to 350 and a room of 1800 the footer becomes
        // 350 high and grows by 150.
        const int height = std::min(std::max(m_nReportFooterHeight, m_nRowBottom), room);
        const int grow = height - m_nReportFooterHeight;
        if (grow > 0) {
            const int bottom = m_nPageHeight - m_nBottomMargin;
            for (CDRElementEx* element : std::as_const(m_lstReportFtrItems)) {
                CRect& r = element->m_rect;
                // AddElement placed the elements for the declared height. On a page of 2970 with a
                // bottom margin of 100, a top at 2670 moves up by 150 to 2520, and what would
                // still pass 2870 is cut there.
                r.top -= grow;
                r.bottom = std::min(r.bottom - grow, bottom);
            }
            m_nReportFooterHeight = height;
        }
    }
    m_nProcessing = processNone;
    return true;
}

bool CDorvoReportEx::Process_PageHeader() {
    return Process_Section(processPageHeader, m_pPageHeader);
}

bool CDorvoReportEx::Process_PageFooter() {
    return Process_Section(processPageFooter, m_pPageFooter);
}

bool CDorvoReportEx::Process_ReportHeader() {
    return Process_Section(processReportHeader, m_pReportHeader);
}

bool CDorvoReportEx::Process_ReportFooter() {
    return Process_Section(processReportFooter, m_pReportFooter);
}

// ---------------------------------------------------------------------------------------
// Building the sections' content

namespace {

QString dbErrorText(const CDBException& e) {
    return e.m_strError;
}

// Marks a set as being gone through while it lives.
class CSetInUse {
public:
    // m_added records whether this object made the mark. A second object over the same set leaves
    // it in place, as it belongs to the enclosing loop.
    CSetInUse(QSet<IRecordset*>& sets, IRecordset* set)
        : m_sets(sets), m_set(set), m_added(!sets.contains(set)) {
        m_sets.insert(set);
    }
    ~CSetInUse() {
        if (m_added)
            m_sets.remove(m_set);
    }
    // A copy would take the mark away while the first object still needs it.
    CSetInUse(const CSetInUse&) = delete;
    CSetInUse& operator=(const CSetInUse&) = delete;

private:
    QSet<IRecordset*>& m_sets;
    IRecordset* m_set;
    bool m_added;
};

} // namespace

void CDorvoReportEx::ShowBuildError(const char* step, const QString& set, const QString& detail) {
    // All four texts go to one call of arg: with chained calls a "%2" inside a database message
    // would be replaced as well.
    AfxMessageBox(
        QStringLiteral("DorvoReporting(%1)\nError type: db error\nReport: %2\nInfo:\n\tset %3\n\t%4")
            .arg(QString::fromLatin1(step), m_strModulePath, set, detail),
        MB_ICONWARNING);
}

// Returns false for an element it does not know, which lets Process_Node try subdatasection and
// row. Callers with no place of their own for the element pass -1 for x and y.
bool CDorvoReportEx::BuildElement(xercesc::DOMElement* element, int x, int y) {
    if (isNamed(element, u"data"))
        DOMElement_data(element, x, y);
    else if (isNamed(element, u"text"))
        DOMElement_text(element, x, y);
    else if (isNamed(element, u"expression"))
        DOMElement_expression(element, x, y);
    else if (isNamed(element, u"forset"))
        DOMElement_forset(element, x, y);
    else if (isNamed(element, u"rectangle"))
        DOMElement_rectangle(element, x, y);
    else if (isNamed(element, u"img"))
        DOMElement_img(element, x, y);
    else if (isNamed(element, u"hline"))
        DOMElement_hline(element, x, y);
    else
        return false;
    return true;
}

void CDorvoReportEx::DOMEntity_report_content(xercesc::DOMElement* section) {
    // A header's rows stand each below the one before, as tall as their tallest element.
    const bool rows = m_nProcessing == processPageHeader || m_nProcessing == processReportHeader;
    try {
        forEachElement(section, [this, rows](xercesc::DOMElement* child) {
            // Rows are laid out in the two headers; elsewhere BuildElement does not know a row and
            // passes over it with its content.
            if (rows && isNamed(child, u"row")) {
                forEachElement(child, [this](xercesc::DOMElement* item) { BuildElement(item, -1, -1); });
                NextRow();
            } else {
                BuildElement(child, -1, -1);
            }
        });
    } catch (const std::exception&) {
        // the rest of the section is skipped; what was built stays
    }
}

void CDorvoReportEx::Process_Node(xercesc::DOMNode* node, int x, int y) {
    if (!node || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return;
    auto* element = static_cast<xercesc::DOMElement*>(node);
    if (BuildElement(element, x, y))
        return;
    if (isNamed(element, u"subdatasection")) {
        // The result is not used: a sub-section that cannot run is left out, and the enclosing
        // section goes on.
        Process_DataSection(element);
    } else if (isNamed(element, u"row")) {
        for (xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling())
            Process_Node(child, -1, -1);
        NextRow();
    }
}

// Load comes first because it sets the rectangle, the font and the multiline mode that the
// measuring needs. Automatic height is settled here, before the box is filed, since the heights of
// rows and bands are taken from the bottoms of their items.
std::unique_ptr<CDRTextBoxEx> CDorvoReportEx::BuildTextBox(xercesc::DOMElement* element, const QString& text,
                                                           int x, int y) {
    auto box = std::make_unique<CDRTextBoxEx>();
    box->m_pReport = this;
    box->Load(element, x, y);
    box->m_strText = text;
    if (box->m_nMultiline == CDRTextBoxEx::multilineAutoYSize) {
        CRect r = box->GetRect();
        CalcMultilineRect(r, box->GetText(true), box->m_strFont);
        box->SetRect(r);
    }
    return box;
}

void CDorvoReportEx::DOMElement_data(xercesc::DOMElement* element, int x, int y) {
    auto box = BuildTextBox(element, GetDataText(element), x, y);
    const QString type = GetAttributeValue(element, QStringLiteral("type"));
    // The barcode gets the bare value of the field, while the box's text may carry prestr and
    // poststr.
    if (type == QLatin1String("ean13") || type == QLatin1String("code32"))
        box->SetBarcode(type, RetrieveData(GetAttributeValue(element, QStringLiteral("set")),
                                           GetAttributeValue(element, QStringLiteral("field")), type, 0));
    AddElement(box.release());
}

void CDorvoReportEx::DOMElement_expression(xercesc::DOMElement* element, int x, int y) {
    AddElement(BuildTextBox(element, GetExpressionText(element), x, y).release());
}

// Joins texts, values and line breaks in document order. CheckForParam sees each run of template
// text by itself, so an "@" inside a database value is never taken for a reference.
void CDorvoReportEx::DOMElement_text(xercesc::DOMElement* element, int x, int y) {
    QString text;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling()) {
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE) {
            QString run = fromXml(n->getNodeValue()).left(kMaxTextLength);
            CheckForParam(run);
            text += run;
        } else if (n->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) {
            auto* child = static_cast<xercesc::DOMElement*>(n);
            if (isNamed(child, u"data"))
                text += GetDataText(child);
            else if (isNamed(child, u"expression"))
                text += GetExpressionText(child);
            else if (isNamed(child, u"br"))
                text += QLatin1Char('\n');
        }
    }
    AddElement(BuildTextBox(element, text, x, y).release());
}

void CDorvoReportEx::DOMElement_rectangle(xercesc::DOMElement* element, int x, int y) {
    auto rectangle = std::make_unique<CDRRectangleEx>();
    rectangle->m_pReport = this;
    rectangle->Load(element, x, y);
    CheckForParam(rectangle->m_strLabel);
    AddElement(rectangle.release());
}

void CDorvoReportEx::DOMElement_img(xercesc::DOMElement* element, int x, int y) {
    auto image = std::make_unique<CDRImgEx>();
    image->m_pReport = this;
    image->Load(element, x, y);
    AddElement(image.release());
}

void CDorvoReportEx::DOMElement_hline(xercesc::DOMElement* element, int, int) {
    const int top = CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("top")));
    const int left = CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("left")));
    const int right = CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("right")));
    auto line = std::make_unique<CDRHlineEx>();
    // One unit high: in a data row the line counts with top + 1 as its bottom.
    line->m_rect = CRect(left, top, right, top + 1);
    AddElement(line.release());
}

// Repeats its children for every record of the set, each record rowheight lower than the one
// before.
void CDorvoReportEx::DOMElement_forset(xercesc::DOMElement* element, int x, int) {
    const QString setName = GetAttributeValue(element, QStringLiteral("set"));
    const int yoffset = CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("yoffset")));
    const int top = CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("top")));
    const int rowHeight = CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("rowheight")));
    IRecordset* set = m_mapSets.value(setName, nullptr);
    // A set that an enclosing loop goes through is not started again: that loop would restart.
    if (!set || m_setsInUse.contains(set))
        return;
    const CSetInUse inUse(m_setsInUse, set);
    try {
        // Closed and opened again each time, so that the query binds the values the enclosing row
        // has now.
        if (set->IsOpen())
            set->Close();
        set->Open(nullptr); // a set that did not open has no rows
        m_nRowOffset = yoffset;
        m_nRowBottom = 0;
        // With top 50, yoffset 10 and rowheight 40 the records are built at y 60, 100 and 140. A
        // set without records builds nothing.
        for (int n = 0; set->IsOpen() && !set->IsEOF(); ++n) {
            forEachElement(element, [&](xercesc::DOMElement* child) {
                // A loop's rows hold texts, rectangles and loops; pictures and lines are skipped.
                if (!isNamed(child, u"img") && !isNamed(child, u"hline"))
                    BuildElement(child, x, n * rowHeight + m_nRowOffset + top);
            });
            set->MoveNext();
        }
    } catch (const CDBException& e) {
        ShowBuildError("forset", setName, dbErrorText(e));
    }
    m_nRowOffset = 0;
    m_nRowBottom = 0;
}

// The first section that fails stops the build, and its false goes up to the caller of Finalize.
bool CDorvoReportEx::Process_DataSections() {
    m_nProcessing = processDataSections;
    // The rows of the data belong to no group but those their group headers give them.
    m_pCurrentGroup = nullptr;
    for (xercesc::DOMElement* section : std::as_const(m_arrDataSections)) {
        if (isNamed(section, u"datasection")) {
            if (!Process_DataSection(section))
                return false;
        } else if (isNamed(section, u"labels")) {
            if (!Process_Labels(section))
                return false;
        }
    }
    m_nProcessing = processNone;
    return true;
}

// False for a set that is unknown, already being gone through or not opened; a set that opens
// without records is no failure. For a section of the body false ends the report. The items built
// here are placed relative to their own row, and paging gives each row its place on a page.
bool CDorvoReportEx::Process_DataSection(xercesc::DOMElement* element) {
    const QString setName = GetAttributeValue(element, QStringLiteral("set"));
    IRecordset* set = m_mapSets.value(setName, nullptr);
    // A sub-section over a set that an enclosing section or loop goes through would start
    // that one again.
    if (!set || m_setsInUse.contains(set))
        return false;
    const CSetInUse inUse(m_setsInUse, set);
    try {
        if (set->IsOpen())
            set->Close();
        if (!set->Open(nullptr))
            return false;
        while (!set->IsEOF()) {
            for (xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling())
                Process_Node(child, -1, -1);
            // Closes a row made of loose elements. When the children were row elements the last
            // row is already closed, and the call adds nothing.
            NextRow();
            set->MoveNext();
        }
    } catch (const CDBException& e) {
        ShowBuildError("datasection", setName, dbErrorText(e));
        return false;
    }
    return true;
}

// Lays the records side by side and starts a new row when the next label would pass the page's
// width. The rows are as tall as one label with its margins, whatever the labels hold.
bool CDorvoReportEx::Process_Labels(xercesc::DOMElement* element) {
    auto integer = [element](const char* name) {
        return CTemplateValue::Integer(GetAttributeValue(element, QString::fromLatin1(name)));
    };
    const QString setName = GetAttributeValue(element, QStringLiteral("set"));
    m_nLabelHeight = integer("height");
    m_nLabelWidth = integer("width");
    m_nLabelLeftMargin = integer("leftmargin");
    m_nLabelRightMargin = integer("rightmargin");
    m_nLabelTopMargin = integer("topmargin");
    m_nLabelBottomMargin = integer("bottommargin");
    QString printFirstRow = GetAttributeValue(element, QStringLiteral("printfirstrow"));
    QString printLastRow = GetAttributeValue(element, QStringLiteral("printlastrow"));
    try {
        CheckForParam(printFirstRow);
        CheckForParam(printLastRow);
        IRecordset* set = m_mapSets.value(setName, nullptr);
        if (!set) {
            ShowBuildError("labels", setName, QStringLiteral("recordset not found"));
            return false;
        }
        const CSetInUse inUse(m_setsInUse, set);
        if (!set->IsOpen())
            set->Open(nullptr);
        const int x0 = m_nLeftMargin + m_nLabelLeftMargin;
        // With a left margin of 100 and labels of 20 + 600 + 20, x0 is 120 and the pitch 640. On a
        // page 2100 wide labels stand at 120, 760 and 1400; the next, at 2040, would end at 2680
        // and opens a new row.
        const int pitch = m_nLabelLeftMargin + m_nLabelWidth + m_nLabelRightMargin;
        const int rowHeight = m_nLabelTopMargin + m_nLabelHeight + m_nLabelBottomMargin;
        // The first row of labels on every page is left free by counting it as page header; the
        // last one is counted as page footer in the same way.
        if (printFirstRow == QLatin1String("no"))
            m_nPageHeaderHeight = rowHeight;
        if (printLastRow == QLatin1String("no"))
            m_nPageFooterHeight = rowHeight;
        int x = x0;
        // The labels' places count the left margin already.
        m_nProcessing = processLabels;
        while (set->IsOpen() && !set->IsEOF()) {
            // After the break the label is placed without a second test, so a label wider than the
            // page gets a row to itself instead of breaking forever.
            if (x + pitch > m_nPageWidth) {
                NextRow();
                x = x0;
            }
            for (xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling())
                Process_Node(child, x, -1);
            set->MoveNext();
            x += pitch;
        }
        // The last row is often not full and has to be closed here. With no records x is still x0.
        if (x > x0)
            NextRow();
        m_nProcessing = processDataSections;
    } catch (const CDBException& e) {
        ShowBuildError("labels", setName, dbErrorText(e));
        return false;
    }
    return true;
}

// Takes ownership of the element and files it by m_nProcessing. Band items get their final place
// on the page here; items of data and label rows keep a place relative to their row, since their
// page is not known yet.
void CDorvoReportEx::AddElement(CDRElementEx* element) {
    if (!element)
        return;
    element->m_pReport = this;
    element->m_pGroup = m_pCurrentGroup;
    CRect& r = element->m_rect;
    auto shift = [&r](int dy) {
        r.top += dy;
        r.bottom += dy;
    };
    // The bands and the body stand inside the page's left margin (the labels are placed from
    // it already, the module is the sheet's own drawing).
    if (m_nProcessing != processModule && m_nProcessing != processLabels && m_nProcessing != processNone) {
        r.left += m_nLeftMargin;
        r.right += m_nLeftMargin;
    }
    switch (m_nProcessing) {
    case processModule:
        AddToModuleItems(element);
        break;
    case processReportHeader:
    case processPageHeader:
        // The bottom is taken before the shift: NextRow needs it measured from the top of the row,
        // not of the page.
        m_nRowBottom = std::max(m_nRowBottom, r.bottom);
        shift(m_nRowOffset + m_nTopMargin);
        if (m_nProcessing == processReportHeader)
            AddToReportHdrItems(element);
        else
            AddToPageHdrItems(element);
        break;
    case 4:
    case processDataSections:
    case processLabels:
    case 7:
        AddToReportItems(element);
        break;
    case processPageFooter:
        m_nRowBottom = std::max(m_nRowBottom, r.bottom);
        // On a page of 2970 with a footer of 150 and a bottom margin of 100, an element at top 0
        // lands at 2720.
        shift(m_nPageHeight - m_nPageFooterHeight - m_nBottomMargin + m_nRowOffset);
        AddToPageFtrItems(element);
        break;
    case processReportFooter:
        m_nRowBottom = std::max(m_nRowBottom, r.bottom);
        shift(m_nPageHeight - m_nBottomMargin - m_nReportFooterHeight);
        AddToReportFtrItems(element);
        break;
    default:
        delete element; // built outside a section: not filed
        break;
    }
}

// In a band it moves the offset down by the row's tallest bottom. In data and labels it records
// the index of the last item, and the rows get their height in paging.
void CDorvoReportEx::NextRow() {
    switch (m_nProcessing) {
    case processReportHeader:
    case processPageHeader:
    case processPageFooter:
    case processReportFooter:
        m_nRowOffset += m_nRowBottom;
        m_nRowBottom = 0;
        break;
    case 4:
    case processDataSections:
    case processLabels:
    case 7: {
        const int last = static_cast<int>(m_lstReportItems.size()) - 1;
        // With rows ending at items 0 and 2 and five items filed, 4 is added and the new row holds
        // items 3 and 4. With no item since the last row nothing is added, so there are no empty
        // rows.
        if (last >= 0 && (m_lstRowItems.isEmpty() || m_lstRowItems.last() != last))
            AddToRowItems(last);
        break;
    }
    default:
        break;
    }
}

// Only the bottom changes: three lines with a pitch of 35 put it 105 below the top. The width of
// the rectangle is where the lines break.
void CDorvoReportEx::CalcMultilineRect(CRect& rect, const QString& text, const QString& fontId) {
    int pitch = 0;
    const qsizetype lines = LayoutLines(text, fontId, rect.Width(), &pitch).size();
    rect.bottom = rect.top + static_cast<int>(lines) * pitch;
}

// Measures on the report's own context when there is one, so that lines break as they will on that
// device.
QStringList CDorvoReportEx::LayoutLines(const QString& text, const QString& fontId, int width, int* pitch) {
    CDC* dc = m_pDC;
    CDC screen;
    if (!dc) {
        screen.CreateScreenDC();
        dc = &screen;
    }
    dc->SetMapMode(MM_LOMETRIC);
    CFont* font = GetStyle(fontId);
    CFont* previous = font ? dc->SelectObject(font) : nullptr;
    // tmHeight already contains the descent; adding it once more gives space between the lines. A
    // height of 34 with a descent of 6 gives a pitch of 40.
    if (pitch) {
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        *pitch = static_cast<int>(tm.tmHeight + tm.tmDescent);
    }
    const QStringList lines = dc->BreakLines(text, width);
    // The font is taken out again so that the context does not keep one that may be deleted later.
    if (font)
        dc->SelectObject(previous);
    return lines;
}

// ---------------------------------------------------------------------------------------
// Paging

namespace {

// Like the function below it reads the header element in the document, so both work just until the
// document is released. A group without a header element gives false.
bool groupStartsOnNewPage(const CDREGroup* group) {
    return group && group->m_pHeader &&
           CTemplateValue::FlagYes(
               CDorvoReportEx::GetAttributeValue(group->m_pHeader, QStringLiteral("startonnewpage")));
}

bool groupRepeatsOnNewPage(const CDREGroup* group) {
    return group && group->m_pHeader &&
           CTemplateValue::FlagNo(
               CDorvoReportEx::GetAttributeValue(group->m_pHeader, QStringLiteral("repeatonnewpage")));
}

} // namespace

// Items are placed from the top of their row, so the lowest bottom is the height, blank space
// above them included: bottoms of 40 and 65 give 65. Rows of labels all have the same height.
int CDorvoReportEx::RowHeight(int row, bool labels) const {
    if (labels)
        return m_nLabelHeight + m_nLabelTopMargin + m_nLabelBottomMargin;
    int height = 0;
    for (int i = RowFirstItem(row); i <= m_lstRowItems[row]; ++i)
        height = std::max(height, m_lstReportItems[i]->m_rect.bottom);
    return height;
}

bool CDorvoReportEx::Process_Paging() {
    return Paginate(false);
}

bool CDorvoReportEx::Process_PagingLabels() {
    return Paginate(true);
}

bool CDorvoReportEx::Process_GroupPaging(int& row) {
    RepeatGroupHeaders(row, m_nProcessing == processLabels);
    return true;
}

// Puts copies of the group headers in front of the row that opens a page. Groups are taken in
// order of declaration. Returns how many header rows the page opens with, the copies and the
// groups' own; row comes back with the index of the first of them.
int CDorvoReportEx::RepeatGroupHeaders(int& row, bool labels) {
    const int bottomLimit = m_nPageHeight - m_nPageFooterHeight - m_nBottomMargin;
    const int usable = bottomLimit - m_nTopMargin - m_nPageHeaderHeight;
    int count = 0;
    int used = 0; // the height of the rows counted so far
    for (CDREGroup* group : std::as_const(m_arrGroups)) {
        if (row >= m_lstRowItems.size())
            break;
        if (!groupRepeatsOnNewPage(group))
            continue;
        if (m_lstReportItems[m_lstRowItems[row]]->m_pGroup == group) {
            // The page opens with this group's own header.
            used += RowHeight(row, labels);
            ++count;
            ++row;
            continue;
        }
        // Goes back from the opening row to the nearest row of the group, which is its latest
        // header. A group that has printed none yet is left out.
        int header = row - 1;
        while (header >= 0 && m_lstReportItems[m_lstRowItems[header]]->m_pGroup != group)
            --header;
        if (header < 0)
            continue;
        // A header is repeated only when it leaves room for the row that opens the page, so
        // that the page always takes that row.
        const int height = RowHeight(header, labels);
        // With 2000 usable, a header of 100 and a row of 1950 need 2050, so the header is not
        // repeated. A row taller than the page counts as a full page.
        if (used + height + std::min(RowHeight(row, labels), usable) > usable)
            continue;
        const int first = RowFirstItem(header);
        const int last = m_lstRowItems[header];
        const int at = RowFirstItem(row);
        // The copied items lie before the insertion point, so their indices hold while the list
        // grows. The list owns the copies like the other items.
        for (int i = first; i <= last; ++i)
            m_lstReportItems.insert(at, m_lstReportItems[i]->Clone());
        const int added = last - first + 1;
        // The items behind the insertion point have moved, so the ends of their rows move too. Two
        // items inserted at 10 turn a row end of 12 into 14, and the new row ends at 11.
        for (int k = row; k < m_lstRowItems.size(); ++k)
            m_lstRowItems[k] += added;
        m_lstRowItems.insert(row, at + added - 1);
        used += height;
        ++count;
        ++row;
    }
    // Each counted header also advanced row, so this leads back to the start of the page.
    row -= count;
    return count;
}

// Gives every row its y on a page, in m_nRowTop, and closes pages with the index of their last
// row. row moves on only when a row has been placed; after a page break the loop looks again at
// the row now standing there, which may be a repeated header.
bool CDorvoReportEx::Paginate(bool labels) {
    m_nProcessing = labels ? processLabels : processDataSections;
    const int bottomLimit = m_nPageHeight - m_nPageFooterHeight - m_nBottomMargin;
    auto pageTop = [this] {
        // Only the first page has the report header: with a margin of 100, a page header of 200
        // and a report header of 300, it starts at 600 and the others at 300.
        return m_nTopMargin + m_nPageHeaderHeight + (m_nPageCount == 0 ? m_nReportHeaderHeight : 0);
    };
    int y = pageTop();
    CDREGroup* lastGroup = nullptr;
    // The row a break has already moved once. It has to be treated differently when its turn
    // comes, or a row that never fits would break pages without end.
    int lastBreakRow = -1;
    int openingRow = -1;  // the row that opened the page after its repeated headers
    int pageFirstRow = 0; // the first row of the page being filled
    auto breakPage = [&](int& row, bool repeatHeaders) {
        // The page ends with the row before this one. The index is stored before
        // RepeatGroupHeaders inserts rows, which go in from row onwards and leave it valid.
        AddToPageItems(row - 1);
        ++m_nPageCount;
        y = m_nTopMargin + m_nPageHeaderHeight;
        pageFirstRow = row;
        const int count = repeatHeaders ? RepeatGroupHeaders(row, labels) : 0;
        openingRow = row + count;
    };
    int row = 0;
    while (row < m_lstRowItems.size()) {
        const int first = RowFirstItem(row);
        const int last = m_lstRowItems[row];
        CDREGroup* group = m_lstReportItems[first]->m_pGroup;
        // A group that starts on a new page, unless the page holds only the rows that opened it.
        if (group && group != lastGroup && groupStartsOnNewPage(group) && y > pageTop() && row > openingRow) {
            lastGroup = group;
            breakPage(row, true);
            continue;
        }
        lastGroup = group;
        const int usable = bottomLimit - pageTop();
        int height = RowHeight(row, labels);
        if (!labels && height > usable) {
            // A row taller than a page is cut to the page, and so are its tall elements.
            height = usable;
            for (int i = first; i <= last; ++i) {
                // The item's place counts from the top of the row, so it can be compared with the
                // usable height directly. An item that begins below the cut gets no height rather
                // than a negative one.
                CRect& r = m_lstReportItems[i]->m_rect;
                if (r.bottom > usable)
                    r.bottom = std::max(r.top, usable);
            }
        }
        const int space = bottomLimit - y;
        if (!labels && row == lastBreakRow) {
            if (height > space && y > pageTop() && space <= 0) {
                // The rows above it left no room at all: it goes to the top of a fresh page.
                breakPage(row, false);
                lastBreakRow = row;
                continue;
            }
            // The row stays although it may not fit whole below the repeated headers; it counts
            // for the space left, so that y does not pass the bottom limit.
            height = std::min(height, space);
        } else if (height > space && y > pageTop()) {
            // With the limit at 2700 and y at 2650, a row of 80 has a space of 50 and goes to the
            // next page. At the top of a page the row is placed in any case.
            breakPage(row, true);
            if (!labels)
                lastBreakRow = openingRow;
            continue;
        }
        // (A label row taller than the page goes alone on its page.)
        for (int i = first; i <= last; ++i)
            m_lstReportItems[i]->m_nRowTop = y;
        y += height;
        ++row;
    }
    // The report footer stands at the bottom of the last page: the rows that would reach into it
    // go on to the next page, above it; when they would not leave it room there either (or the
    // page's first row already reaches into it), the rows stay and the footer takes a page of its
    // own.
    if (!labels && m_nReportFooterHeight > 0 && pageFirstRow < m_lstRowItems.size()) {
        const int rows = static_cast<int>(m_lstRowItems.size());
        const int limit = bottomLimit - m_nReportFooterHeight;
        int cut = pageFirstRow;
        // Finds the first row of the last page that reaches into the footer. With a limit of 2400
        // and rows ending at 2300, 2380 and 2460 it is the third. If there is none, the footer
        // fits below the rows and nothing changes.
        while (cut < rows && m_lstReportItems[RowFirstItem(cut)]->m_nRowTop + RowHeight(cut, labels) <= limit)
            ++cut;
        if (cut < rows) {
            int moved = 0;
            for (int r = cut; r < rows; ++r)
                moved += RowHeight(r, labels);
            const int top = m_nTopMargin + m_nPageHeaderHeight;
            // Either the page ends before the cut and the rows from there get new places on the
            // next one, or it keeps all its rows. In the second case the closing call below stores
            // the same row again, which makes a last page without rows for the footer.
            AddToPageItems(cut > pageFirstRow && top + moved <= limit ? cut - 1 : rows - 1);
            ++m_nPageCount;
            if (cut > pageFirstRow && top + moved <= limit) {
                y = top;
                for (int r = cut; r < rows; ++r) {
                    for (int i = RowFirstItem(r); i <= m_lstRowItems[r]; ++i)
                        m_lstReportItems[i]->m_nRowTop = y;
                    y += RowHeight(r, labels);
                }
            }
        }
    }
    // Closes the last page. Without any rows the index is -1, which gives one page of bands.
    AddToPageItems(static_cast<int>(m_lstRowItems.size()) - 1);
    ++m_nPageCount;
    m_nProcessing = processNone;
    return true;
}

// ---------------------------------------------------------------------------------------
// Drawing

void CDorvoReportEx::GetPageItemRange(int page, int& first, int& last) const {
    // The range 0 to -1 is empty: a loop from first to last does nothing for a page that does not
    // exist.
    first = 0;
    last = -1;
    if (page < 0 || page >= m_nPageCount || page >= m_lstPageItems.size())
        return;
    const int previousRow = page > 0 ? m_lstPageItems[page - 1] : -1;
    // With row ends 2, 5, 7, 9 and page ends 1, 3, page 0 has items 0 to 5 and page 1 begins at
    // item 6.
    first = previousRow >= 0 ? m_lstRowItems[previousRow] + 1 : 0;
    if (page == m_nPageCount - 1)
        last = static_cast<int>(m_lstReportItems.size()) - 1;
    else
        last = m_lstPageItems[page] >= 0 ? m_lstRowItems[m_lstPageItems[page]] : -1;
}

void CDorvoReportEx::DrawList(const QList<CDRElementEx*>& list, CDC* dc, int dx, int dy) {
    for (CDRElementEx* element : list)
        element->Draw(dc, dx, dy);
}

void CDorvoReportEx::DrawModule(CDC* dc, int dx, int dy) {
    DrawList(m_lstModuleItems, dc, dx, dy);
}

void CDorvoReportEx::DrawReportHeader(CDC* dc, int dx, int dy) {
    DrawList(m_lstReportHdrItems, dc, dx, dy);
}

void CDorvoReportEx::DrawPageHeader(CDC* dc, int dx, int dy) {
    // On the first page the page header stands below the report header, so it moves down by that
    // height, in step with the top of the rows in Paginate. m_nCurPage must be the page being
    // drawn, which DrawPage sees to.
    DrawList(m_lstPageHdrItems, dc, dx, dy + (m_nCurPage == 0 ? m_nReportHeaderHeight : 0));
}

void CDorvoReportEx::DrawPageFooter(CDC* dc, int dx, int dy) {
    // On the last page the page footer moves up to stand above the report footer.
    DrawList(m_lstPageFtrItems, dc, dx, dy - (m_nCurPage == m_nPageCount - 1 ? m_nReportFooterHeight : 0));
}

void CDorvoReportEx::DrawReportFooter(CDC* dc, int dx, int dy) {
    DrawList(m_lstReportFtrItems, dc, dx, dy);
}

// Draws one page, counted from 0; a page out of range draws nothing. The pen and the background
// mode are put back for the caller.
void CDorvoReportEx::DrawPage(CDC* dc, int page, int dx, int dy) {
    if (!dc)
        return;
    dc->SetMapMode(MM_LOMETRIC);
    // Texts must not fill their background, or they would blot out the watermark drawn before
    // them.
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const QPen previousPen = dc->SelectPen(m_penReport);
    if (m_nPageCount > 0 && page >= 0 && page < m_nPageCount) {
        // The page's own number for its texts and its header and footer shifts.
        const int current = m_nCurPage;
        m_nCurPage = page;
        if (!m_strWatermark.isEmpty())
            PrintWatermark(dc);
        DrawModule(dc, dx, dy);
        if (page == 0 && m_nReportHeaderHeight > 0)
            DrawReportHeader(dc, dx, dy);
        if (m_nPageHeaderHeight > 0)
            DrawPageHeader(dc, dx, dy);
        int first = 0;
        int last = -1;
        GetPageItemRange(page, first, last);
        for (int i = first; i <= last; ++i)
            m_lstReportItems[i]->Draw(dc, dx, dy);
        if (m_nPageFooterHeight > 0)
            DrawPageFooter(dc, dx, dy);
        if (page == m_nPageCount - 1 && m_nReportFooterHeight > 0)
            DrawReportFooter(dc, dx, dy);
        // Drawing another page, as printing does, leaves the report on the page it was showing.
        m_nCurPage = current;
    }
    dc->SelectPen(previousPen);
    dc->SetBkMode(previousMode);
}

void CDorvoReportEx::DrawCurrentPage(CDC* dc, int dx, int dy) {
    DrawPage(dc, m_nCurPage, dx, dy);
    if (dc && m_nPrintCaption)
        PrintCaption(dc);
}

namespace {

// A font of the given point size (in tenths of a point) and face for a low-metric context.
std::unique_ptr<CFont> pointFont(int tenthsOfPoint, const char* face, LONG weight, LONG escapement) {
    LOGFONT lf;
    // 720 tenths of a point are 254 units: 80 tenths give 28, the same as 8 points in
    // Process_Fonts.
    lf.lfHeight = -std::lround(tenthsOfPoint * 254.0 / 720.0);
    lf.lfWeight = weight;
    // GDI expects the same angle, in tenths of a degree counted anticlockwise, for the line and
    // for its characters.
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfFaceName = QString::fromLatin1(face);
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
    return font;
}

// Points in the low-metric context's units (tenths of a millimetre), rounded.
int pointsInUnits(int points) {
    // 135 points give 476, 12 points give 42.
    return static_cast<int>(std::lround(points * 254.0 / 72.0));
}

} // namespace

void CDorvoReportEx::PrintWatermark(CDC* dc) {
    // A page without a width has no diagonal, and the division below would fail to give an angle.
    if (!dc || m_nPageWidth <= 0)
        return;
    const double pi = std::acos(-1.0);
    // The angle of the page's diagonal in tenths of a degree. An A4 page in portrait gives 54.7
    // degrees, so -547: the text falls from the upper left to the lower right.
    const LONG angle =
        -static_cast<LONG>(std::atan(static_cast<double>(m_nPageHeight) / m_nPageWidth) * 1800 / pi);
    // 135 points in logical units, given as tenths of a point.
    const std::unique_ptr<CFont> font = pointFont(pointsInUnits(135), "Verdana", 900, angle);
    CFont* previousFont = dc->SelectObject(font.get());
    const QColor previousColor = dc->SetTextColor(QColor(228, 228, 228));
    const UINT previousAlign = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
    // The middle of the page; y is negative because it grows upwards in this mapping mode.
    dc->TextOut(m_nPageWidth / 2, -(m_nPageHeight / 2), m_strWatermark);
    dc->SetTextAlign(previousAlign);
    dc->SetTextColor(previousColor);
    // The context must let go of the font before the unique_ptr deletes it on return.
    dc->SelectObject(previousFont);
}

void CDorvoReportEx::PrintCaption(CDC* dc) {
    if (!dc || m_strCaption.isEmpty())
        return;
    // 12 points in logical units, given as tenths of a point; the text reads downwards.
    const std::unique_ptr<CFont> font = pointFont(pointsInUnits(12), "Arial", 100, 2700);
    CFont* previousFont = dc->SelectObject(font.get());
    // The caption ends 1 cm above the bottom of the printable area and lies right of x = 1 mm
    // (from that point downwards it would run off the sheet).
    const UINT previousAlign = dc->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    // VERTSIZE is in millimetres: a printable height of 287 gives (10 - 287) * 10 = -2770 units.
    dc->TextOut(10, (10 - dc->GetDeviceCaps(VERTSIZE)) * 10, m_strCaption);
    dc->SetTextAlign(previousAlign);
    dc->SelectObject(previousFont);
}

// ---------------------------------------------------------------------------------------
// Geometry

int CDorvoReportEx::DataTop() const {
    int top = m_nTopMargin + m_nPageHeaderHeight;
    // No closed page yet means that the first one is being filled, and that one also has the
    // report header.
    if (m_lstPageItems.isEmpty())
        top += m_nReportHeaderHeight;
    return top;
}

// Pages count from 0 and a number outside the report goes to the nearest page: with 5 pages, 9
// leads to 4 and -3 to 0. Without pages the result is -1, while m_nCurPage stays a valid 0.
int CDorvoReportEx::GotoPage(int page) {
    if (m_nPageCount <= 0) {
        m_nCurPage = 0;
        return -1;
    }
    if (page < 0)
        m_nCurPage = 0;
    else if (page >= m_nPageCount)
        m_nCurPage = m_nPageCount - 1;
    else
        m_nCurPage = page;
    return m_nCurPage;
}
