#include "reporting/CDorvoReportEx.h"

#include "dblib/CDBField.h"
#include "dblib/CFormulaContext.h"
#include "framework/CMessageBoxUtility.h"
#include "platform/CDC.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "reporting/CDREFunction.h"
#include "reporting/CDREGroup.h"
#include "reporting/CDRElementEx.h"
#include "reporting/CReportTemplateParser.h"
#include "reporting/CTemplateValue.h"
#include "reporting/IDatasource.h"
#include "reporting/IRecordset.h"
#include "reporting/RODBCDatasource.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/XMLString.hpp>

const int CDorvoReportEx::s_sheetDims[2][2] = {{2100, 2970}, {2100, 3000}};
const QString CDorvoReportEx::strDefaultFontId = QStringLiteral("_default_");

namespace {

QString fromXml(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

const XMLCh* toXml(const QString& s) {
    return reinterpret_cast<const XMLCh*>(s.utf16());
}

bool isNamed(const xercesc::DOMElement* element, const char16_t* name) {
    return xercesc::XMLString::equals(element->getTagName(), name);
}

// The element children of an element, in document order.
template <class F> void forEachElement(const xercesc::DOMElement* parent, F&& f) {
    for (xercesc::DOMNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
            f(static_cast<xercesc::DOMElement*>(n));
}

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' ||
           u == u'_';
}

// The end of the reference name that starts at `from` (just after the "@").
qsizetype nameEnd(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && isNameChar(text.at(end)))
        ++end;
    return end;
}

// The value of a field as it is bound: its own type, NULL for a null field.
QVariant boundValue(const CDBField* field) {
    if (!field || field->IsNull())
        return QVariant();
    switch (field->m_dwType) {
    case DBVT_BOOL:
        return field->m_boolVal;
    case DBVT_UCHAR:
        return static_cast<int>(field->m_chVal);
    case DBVT_SHORT:
        return static_cast<int>(field->m_iVal);
    case DBVT_LONG:
        return static_cast<qlonglong>(field->m_lVal);
    case DBVT_SINGLE:
        return static_cast<double>(field->m_fltVal);
    case DBVT_DOUBLE:
        return field->m_dblVal;
    case DBVT_DATE:
        return ToQDateTime(*field->m_pdate);
    case DBVT_STRING:
        return *field->m_pstring;
    default:
        return QVariant();
    }
}

// The part of a quoted SQL literal that stands for a bound text value.
QString boundText(const QString& value) {
    // The statement must give the value a type: a bare "?" inside an expression has none.
    const qsizetype length = std::clamp<qsizetype>(value.size(), 1, 8191);
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(length);
}

// Where the quoted literal that opens at `open` ends (its closing quote, or the end).
qsizetype literalEnd(const QString& sql, qsizetype open) {
    qsizetype j = open + 1;
    while (j < sql.size()) {
        if (sql.at(j) == QLatin1Char('\'')) {
            if (j + 1 < sql.size() && sql.at(j + 1) == QLatin1Char('\''))
                j += 2;
            else
                break;
        } else {
            ++j;
        }
    }
    return j;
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

void CDorvoReportEx::SetModulePath(const QString& path) {
    m_strModulePath = path;
    m_strModulePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = m_strModulePath.lastIndexOf(QLatin1Char('/'));
    m_strModuleDir = slash < 0 ? QString() : m_strModulePath.left(slash + 1);
}

void CDorvoReportEx::AddFont(const QString& id, const QString& face, int size, bool italic, bool bold,
                             bool underline, bool strikeout) {
    if (CFontInfo* old = m_mapFonts.take(id)) {
        if (old->m_nShareCount > 0)
            --old->m_nShareCount;
        else
            delete old;
    }
    auto info = std::make_unique<CFontInfo>();
    info->m_lf.lfHeight = size;
    info->m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    info->m_lf.lfItalic = italic ? 1 : 0;
    info->m_lf.lfUnderline = underline ? 1 : 0;
    info->m_lf.lfStrikeOut = strikeout ? 1 : 0;
    info->m_lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    info->m_lf.lfQuality = PROOF_QUALITY;
    info->m_lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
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
        if (info->m_pFont)
            continue;
        // The point size as a height in tenths of a millimetre, the same on every device.
        LOGFONT lf = info->m_lf;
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

void CDorvoReportEx::DoCleanup(int keepParams) {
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
    m_lstPageItems.clear();
    m_lstRowItems.clear();

    for (auto it = m_mapFonts.begin(); it != m_mapFonts.end(); ++it) {
        CFontInfo* info = it.value();
        if (--info->m_nShareCount < 0)
            delete info;
    }
    m_mapFonts.clear();

    DoCleanupDataSources();
    if (keepParams == 0)
        m_mapParams.clear();
    m_arrGroups.clear();
    m_arrDataSections.clear();

    m_nTopMargin = m_nBottomMargin = m_nLeftMargin = m_nRightMargin = 0;
    m_nReportHeaderHeight = m_nReportFooterHeight = m_nPageHeaderHeight = m_nPageFooterHeight = 0;
    m_nPageCount = 0;
    m_nCurPage = 0;
    m_nRowOffset = 0;
    m_nRowBottom = 0;
    m_pPageHeader = m_pPageFooter = m_pReportHeader = m_pReportFooter = nullptr;
    m_pCurrentGroup = nullptr;
    m_pCurrentSet = nullptr;
    ReleaseDocument();

    qDeleteAll(m_arrParserParams);
    m_arrParserParams.clear();
}

void CDorvoReportEx::DoCleanupDataSources() {
    // The groups go with their sets.
    for (IRecordset* set : std::as_const(m_mapSets))
        for (CDREGroup* group : std::as_const(set->m_arrGroups))
            m_arrGroups.removeAll(group);
    m_pCurrentGroup = nullptr;
    qDeleteAll(m_mapSets);
    m_mapSets.clear();
    m_pCurrentSet = nullptr;
    qDeleteAll(m_mapDatasources);
    m_mapDatasources.clear();
    qDeleteAll(m_lstReplacedDatasources);
    m_lstReplacedDatasources.clear();
}

void CDorvoReportEx::ReleaseDocument() {
    if (!m_pDocument)
        return;
    // Nothing may point into the document once it is gone.
    for (CDREGroup* group : std::as_const(m_arrGroups))
        group->m_pHeader = group->m_pFooter = nullptr;
    m_arrDataSections.clear();
    m_pPageHeader = m_pPageFooter = m_pReportHeader = m_pReportFooter = nullptr;
    m_pDocument->release();
    m_pDocument = nullptr;
}

// ---------------------------------------------------------------------------------------
// Loading

QString CDorvoReportEx::GetWholeAttributeValue(const xercesc::DOMElement* element, const QString& name) {
    return element ? fromXml(element->getAttribute(toXml(name))) : QString();
}

QString CDorvoReportEx::GetAttributeValue(const xercesc::DOMElement* element, const QString& name) {
    return GetWholeAttributeValue(element, name).left(kMaxTextLength);
}

QString CDorvoReportEx::GetTextContent(const xercesc::DOMElement* element) {
    QString text;
    for (xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            text += fromXml(n->getNodeValue()).left(kMaxTextLength);
    return text;
}

bool CDorvoReportEx::CreateReport(const QString& path) {
    DoCleanup(1);
    SetModulePath(path);
    CReportTemplateParser parser;
    xercesc::DOMDocument* document = parser.Parse(m_strModulePath);
    if (!document) {
        AfxMessageBox(parser.ErrorText(), MB_ICONWARNING);
        return false;
    }
    m_pDocument = document;
    DOMElement_report(m_pDocument->getDocumentElement());
    return true;
}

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
    m_nTopMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("top")));
    m_nBottomMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("bottom")));
    m_nLeftMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("left")));
    m_nRightMargin += CTemplateValue::Integer(GetAttributeValue(element, QStringLiteral("right")));
}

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
        m_nPageOrientation = orientationOther;
    }
}

void CDorvoReportEx::DOMElement_param(xercesc::DOMElement* element) {
    const QString id = GetAttributeValue(element, QStringLiteral("id"));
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
    CheckForParam(dsn);
    // "type", "param" and "usecursorlib" have no effect.
    auto source = std::make_unique<RODBCDatasource>();
    source->m_strName = id;
    if (!dsn.isEmpty())
        source->m_strConnect = dsn;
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
    m_pCurrentSet = set;
    forEachElement(element, [this, set](xercesc::DOMElement* child) {
        if (isNamed(child, u"query")) {
            set->m_strQuery = DOMElement_query(child);
        } else if (isNamed(child, u"group")) {
            if (CDREGroup* group = DOMElement_group(child)) {
                set->m_arrGroups.append(group);
                m_arrGroups.append(group);
            }
        }
    });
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
    query.remove(QLatin1Char('\r'));
    query.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return query.trimmed();
}

CDREGroup* CDorvoReportEx::DOMElement_group(xercesc::DOMElement* element) {
    auto* group = new CDREGroup;
    group->m_strName = GetAttributeValue(element, QStringLiteral("name")).toUpper();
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
    m_arrParserParams.append(new CDlgStandardParser::CParam(
        attribute("type"), attribute("name"), attribute("label"),
        attribute("mandatory") == QLatin1String("yes"), attribute("value"), false));
}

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
    m_nProcessing = processModule;
    DOMEntity_report_content(element);
    m_nProcessing = processNone;
}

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
    if (!set->IsOpen())
        set->Open(nullptr);
    return set->GetField(column.toUpper().toUtf8().constData());
}

void CDorvoReportEx::CheckForParam(QString& text) {
    qsizetype pos = 0;
    while ((pos = text.indexOf(QLatin1Char('@'), pos)) >= 0) {
        const qsizetype end = nameEnd(text, pos + 1);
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
        ~Opening() { sets.remove(set); }
    } guard{m_setsOpening, opening};
    if (opening)
        m_setsOpening.insert(opening);

    // What a reference stands for: kept as written, SQL text (only "parametro"), or a value.
    enum EKind { keep, sqlText, value };
    struct Reference {
        EKind kind = value;
        QVariant bound;
        QString text;
    };
    auto resolve = [this](const QString& name) {
        Reference r;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (name.isEmpty()) {
            r.kind = sqlText; // an "@" without a name disappears
        } else if (dot >= 0 && name.left(dot) == QLatin1String("_report")) {
            r.kind = keep;
        } else if (IRecordset* set = dot >= 0 ? m_mapSets.value(name.left(dot), nullptr) : nullptr) {
            const CDBField* field = ReferencedField(set, name.mid(dot + 1));
            r.bound = boundValue(field);
            r.text = field ? field->AsString() : QString();
        } else if (name == QLatin1String("parametro")) {
            r.kind = sqlText;
            r.text = m_mapParams.value(name);
        } else {
            r.text = m_mapParams.value(name);
            r.bound = r.text;
        }
        return r;
    };

    // A quoted literal (its text between the quotes, quotes still doubled): as written when no
    // value is bound in it, else the concatenation of its pieces and the bound texts.
    auto literal = [&](const QString& body, QString& out) {
        QStringList pieces;
        QString piece;
        bool bound = false;
        qsizetype i = 0;
        while (i < body.size()) {
            if (body.at(i) != QLatin1Char('@')) {
                piece += body.at(i++);
                continue;
            }
            const qsizetype end = nameEnd(body, i + 1);
            const QString name = body.mid(i + 1, end - i - 1);
            const Reference r = resolve(name);
            if (r.kind == keep) {
                piece += body.mid(i, end - i);
            } else if (r.kind == sqlText) {
                piece += r.text;
            } else {
                if (!piece.isEmpty())
                    pieces << QLatin1Char('\'') + piece + QLatin1Char('\'');
                piece.clear();
                pieces << boundText(r.text);
                values << r.text;
                bound = true;
            }
            i = end;
        }
        if (!bound) {
            out = QLatin1Char('\'') + piece + QLatin1Char('\'');
            return false;
        }
        if (!piece.isEmpty())
            pieces << QLatin1Char('\'') + piece + QLatin1Char('\'');
        out = QLatin1Char('(') + pieces.join(QStringLiteral(" || ")) + QLatin1Char(')');
        return true;
    };

    // A typed literal ({d '...'}, DATE '...') with a value in it becomes a cast of the text.
    static const QRegularExpression escape(QStringLiteral(R"(\G\{\s*(d|ts|t)\s*')"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyword(QStringLiteral(R"(\G(DATE|TIMESTAMP|TIME)\s*')"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closeEscape(QStringLiteral(R"(\G\s*\})"));
    auto typedLiteral = [&](qsizetype i, QString& out) -> qsizetype {
        const bool isEscape = sql.at(i) == QLatin1Char('{');
        if (!isEscape && i > 0 && isNameChar(sql.at(i - 1)))
            return -1;
        const QRegularExpressionMatch m = (isEscape ? escape : keyword).match(sql, i);
        if (!m.hasMatch())
            return -1;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = literalEnd(sql, open);
        if (close >= sql.size())
            return -1;
        qsizetype after = close + 1;
        if (isEscape) {
            const QRegularExpressionMatch c = closeEscape.match(sql, after);
            if (!c.hasMatch())
                return -1;
            after = c.capturedEnd();
        }
        const qsizetype mark = values.size();
        QString expression;
        if (!literal(sql.mid(open + 1, close - open - 1), expression)) {
            while (values.size() > mark)
                values.removeLast();
            return -1;
        }
        const QString kind = m.captured(1).toLower();
        const QString type =
            kind == QLatin1String("d") || kind == QLatin1String("date")   ? QStringLiteral("DATE")
            : kind == QLatin1String("t") || kind == QLatin1String("time") ? QStringLiteral("TIME")
                                                                          : QStringLiteral("TIMESTAMP");
        out += QStringLiteral("CAST(%1 AS %2)").arg(expression, type);
        return after;
    };

    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'')) {
            const qsizetype close = literalEnd(sql, i);
            if (close >= n) {
                out += sql.mid(i); // an unclosed literal: the statement stays as broken as it is
                break;
            }
            QString expression;
            literal(sql.mid(i + 1, close - i - 1), expression);
            out += expression;
            i = close + 1;
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n &&
                   !(sql.at(j) == QLatin1Char('"') && !(j + 1 < n && sql.at(j + 1) == QLatin1Char('"'))))
                j += sql.at(j) == QLatin1Char('"') ? 2 : 1;
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('D') || c == QLatin1Char('d') ||
                   c == QLatin1Char('T') || c == QLatin1Char('t')) {
            const qsizetype after = typedLiteral(i, out);
            if (after < 0) {
                out += c;
                ++i;
            } else {
                i = after;
            }
        } else if (c == QLatin1Char('@')) {
            const qsizetype end = nameEnd(sql, i + 1);
            const Reference r = resolve(sql.mid(i + 1, end - i - 1));
            if (r.kind == keep) {
                out += sql.mid(i, end - i);
            } else if (r.kind == sqlText) {
                out += r.text;
            } else {
                out += QLatin1Char('?');
                values << r.bound;
            }
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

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
    if (value.isEmpty())
        return value;
    const QString pre = CDorvoReportEx::GetAttributeValue(element, QStringLiteral("prestr"));
    const QString post = CDorvoReportEx::GetAttributeValue(element, QStringLiteral("poststr"));
    if (!pre.isEmpty())
        value = pre + value;
    if (!post.isEmpty())
        value += post;
    if (CTemplateValue::FlagYes(CDorvoReportEx::GetAttributeValue(element, QStringLiteral("startonnewline"))))
        value = QStringLiteral("\r\n") + value;
    return value;
}

} // namespace

QString CDorvoReportEx::GetDataText(const xercesc::DOMElement* element) {
    QString decimals = GetAttributeValue(element, QStringLiteral("decimaldigit"));
    CheckForParam(decimals);
    const QString value =
        RetrieveData(GetAttributeValue(element, QStringLiteral("set")),
                     GetAttributeValue(element, QStringLiteral("field")),
                     GetAttributeValue(element, QStringLiteral("type")), CTemplateValue::Integer(decimals));
    return withAffixes(value, element);
}

QString CDorvoReportEx::GetExpressionText(const xercesc::DOMElement* element) {
    QString decimals = GetAttributeValue(element, QStringLiteral("decimaldigit"));
    CheckForParam(decimals);
    const int precision = CTemplateValue::Integer(decimals);
    QString formula = GetTextContent(element);
    CheckForParam(formula);
    CFormulaContext context;
    context.SetFormula(formula);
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
    auto dc = std::make_unique<CDC>();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (printer->isValid()) {
            const int resolution = printer->resolution();
            const QRect paint = printer->pageLayout().paintRectPixels(resolution);
            const QRect full = printer->pageLayout().fullRectPixels(resolution);
            dc->SetPrintableOffset(paint.topLeft() - full.topLeft());
            dc->SetPhysicalSize(full.size());
            dc->AttachOwned(std::move(printer));
            return dc;
        }
    }
    dc->CreateScreenDC();
    return dc;
}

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
    m_pDC->SetMapMode(MM_LOMETRIC);
    if (correctOffsets && dc) {
        QPoint offset(m_pDC->GetDeviceCaps(PHYSICALOFFSETX), m_pDC->GetDeviceCaps(PHYSICALOFFSETY));
        m_pDC->DPtoLP(&offset);
        m_nLeftMargin -= std::abs(offset.x());
        m_nTopMargin -= std::abs(offset.y());
    }
    AddFont(strDefaultFontId, QStringLiteral("Verdana"), 8, false, false, false, false);
    m_dtTimeStamp = COleDateTime::GetCurrentTime();
    if (m_strModulePath.isEmpty())
        return false;
    const bool result = Process_Report();
    DoCleanupDataSources();
    m_nCurPage = 0;
    return result;
}

bool CDorvoReportEx::Process_Report() {
    if (!m_pDocument)
        return false;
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
    Process_PageHeader();
    Process_PageFooter();
    Process_ReportHeader();
    Process_ReportFooter();
    m_nProcessing = processNone;
    if (!m_arrDataSections.isEmpty()) {
        const xercesc::DOMElement* first = m_arrDataSections.first();
        if (isNamed(first, u"labels") && !Process_PagingLabels())
            return false;
        if (isNamed(first, u"datasection") && !Process_Paging())
            return false;
    }
    return true;
}

bool CDorvoReportEx::Process_Section(int processing, xercesc::DOMElement* section) {
    m_nProcessing = processing;
    if (section)
        DOMEntity_report_content(section);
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

// The builders of the sections' content and the page cut. A section's content, a data
// section's rows and the pages are made here from the template's elements; until the
// element classes exist a section builds no element, a data section no row, and the
// report has no page.
void CDorvoReportEx::DOMEntity_report_content(xercesc::DOMElement*) {}

void CDorvoReportEx::Process_Node(xercesc::DOMNode*, int, int) {}

void CDorvoReportEx::NextRow() {}

bool CDorvoReportEx::Process_DataSections() {
    return true;
}

bool CDorvoReportEx::Process_Paging() {
    return true;
}

bool CDorvoReportEx::Process_PagingLabels() {
    return true;
}

void CDorvoReportEx::AddElement(CDRElementEx* element) {
    if (!element)
        return;
    element->m_pReport = this;
    element->m_pGroup = m_pCurrentGroup;
    switch (m_nProcessing) {
    case processModule:
        AddToModuleItems(element);
        break;
    case processReportHeader:
        AddToReportHdrItems(element);
        break;
    case processPageHeader:
        AddToPageHdrItems(element);
        break;
    case 4:
    case processDataSections:
    case processLabels:
    case 7:
        AddToReportItems(element);
        break;
    case processPageFooter:
        AddToPageFtrItems(element);
        break;
    case processReportFooter:
        AddToReportFtrItems(element);
        break;
    default:
        delete element; // built outside a section: not filed
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Geometry

int CDorvoReportEx::DataTop() const {
    int top = m_nTopMargin + m_nPageHeaderHeight;
    if (m_lstPageItems.isEmpty())
        top += m_nReportHeaderHeight;
    return top;
}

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
