#include "framework/xml/CRefusingEntityResolver.h"

#include <QStringDecoder>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

namespace {

QString resourceText(const XMLCh* s) {
    return s ? QString::fromUtf16(s) : QString();
}

} // namespace

xercesc::InputSource* CRefusingEntityResolver::resolveEntity(xercesc::XMLResourceIdentifier* resource) {
    if (m_strRequested.isEmpty())
        m_strRequested = resourceText(resource->getSystemId());
    if (m_strRequested.isEmpty())
        m_strRequested = resourceText(resource->getPublicId());
    m_bRequested = true;
    static const XMLByte nothing[] = {0};
    return new xercesc::MemBufInputSource(nothing, 0, u"refused");
}

QString CRefusingEntityResolver::CheckMarkup(const QByteArray& bytes, int maxDepth, const QString& noun) {
    const QString subject = QStringLiteral("Il ") + noun;
    const bool utf16le = bytes.startsWith("\xFF\xFE");
    const bool utf16be = bytes.startsWith("\xFE\xFF");
    QString xml;
    if (utf16le || utf16be) {
        QStringDecoder decoder(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        xml = decoder.decode(bytes);
    } else if (bytes.size() >= 4 && (bytes.at(0) == 0 || bytes.at(1) == 0)) {
        return QStringLiteral("La codifica del %1 non è ammessa (UTF-8 o UTF-16).").arg(noun);
    } else {
        xml = QString::fromLatin1(bytes);
    }
    const qsizetype n = xml.size();
    int depth = 0;
    auto skipTo = [&](qsizetype from, QLatin1String end) {
        const qsizetype at = xml.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    for (qsizetype i = xml.indexOf(QLatin1Char('<')); i >= 0 && i < n; i = xml.indexOf(QLatin1Char('<'), i)) {
        const QStringView rest = QStringView(xml).mid(i);
        if (rest.startsWith(QLatin1String("<!--"))) {
            i = skipTo(i + 4, QLatin1String("-->"));
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            i = skipTo(i + 9, QLatin1String("]]>"));
        } else if (rest.startsWith(QLatin1String("<?"))) {
            i = skipTo(i + 2, QLatin1String("?>"));
        } else if (rest.startsWith(QLatin1String("<!"))) {
            // DOCTYPE, ENTITY and the like.
            return subject + QStringLiteral(" dichiara un tipo di documento (DOCTYPE), che non è ammesso.");
        } else {
            const bool closing = rest.startsWith(QLatin1String("</"));
            // The tag's end, quoted values skipped.
            qsizetype j = i + 1;
            QChar quote;
            for (; j < n; ++j) {
                const QChar c = xml.at(j);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    break;
                }
            }
            const bool empty = j < n && xml.at(j - 1) == QLatin1Char('/');
            if (closing)
                --depth;
            else if (!empty && ++depth > maxDepth)
                return subject + QStringLiteral(" annida gli elementi oltre %1 livelli.").arg(maxDepth);
            i = j + 1;
        }
    }
    return QString();
}
