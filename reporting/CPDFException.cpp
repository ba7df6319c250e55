/*
 * Turns an error number of libharu into a C++ exception that carries a readable text. The writer
 * calls PdfErrorHandler, which throws; the constructor looks the text up with MessageOf in a
 * constant table and keeps it both as a QString and as UTF-8 bytes. what() hands out those bytes,
 * while GetErrorMessage looks the number up again and copies the text into the caller's buffer.
 * The table is read and not written, so lookups from several threads do not disturb each other.
 */
#include "reporting/CPDFException.h"

#include <algorithm>
#include <cstring>

namespace {

// Several numbers share this text, so it does not tell them apart: a log that needs the exact
// cause must also write m_nErrorNo.
const char* const kInternal = "libharu internal error. The consistency of the data was lost";

// One row of the table. The text points to a string literal, which lives as long as the program;
// it must stay within Latin-1, because MessageOf reads it as such.
struct ErrorText {
    unsigned long number;
    const char* text;
};

// The numbers the writer defines (4097 to 4214) with their descriptions.
const ErrorText kErrors[] = {
    {0x1001, kInternal},
    {0x1002, kInternal},
    {0x1003, kInternal},
    {0x1004, "The length of the data exceeds HPDF_LIMIT_MAX_STRING_LEN"},
    {0x1005, "Cannot get palette data from a PNG image"},
    {0x1007, "The count of elements of a dictionary exceeds HPDF_LIMIT_MAX_DICT_ELEMENT"},
    {0x1008, kInternal},
    {0x1009, kInternal},
    {0x100A, kInternal},
    {0x100B, "HPDF_SetPermission() or HPDF_SetEncryptMode() was called before a password was set"},
    {0x100C, kInternal},
    {0x100E, "Tried to register a font that has been registered"},
    {0x100F, "Cannot register a character to the Japanese word wrap characters list"},
    {0x1011, "The owner password was set to NULL, or the owner and user passwords are the same"},
    {0x1013, kInternal},
    {0x1014, "The depth of the stack exceeded HPDF_LIMIT_MAX_GSTATE"},
    {0x1015, "Memory allocation failed"},
    {0x1016, "File processing failed (a detailed code is set)"},
    {0x1017, "Cannot open a file (a detailed code is set)"},
    {0x1019, "Tried to load a font that has been registered"},
    {0x101A, "The format of a font file is invalid"},
    {0x101B, "Cannot recognize the header of an AFM file"},
    {0x101C, "The specified annotation handle is invalid"},
    {0x101E, "The bits per component of an image set as mask image are invalid"},
    {0x101F, "Cannot recognize the char metrics data of an AFM file"},
    {0x1020, "The color space is invalid"},
    {0x1021, "An invalid value was set when invoking HPDF_SetCompressionMode()"},
    {0x1022, "An invalid date-time value was set"},
    {0x1023, "An invalid destination handle was set"},
    {0x1025, "An invalid document handle was set"},
    {0x1026, "A function that is invalid in the present state was invoked"},
    {0x1027, "An invalid encoder handle was set"},
    {0x1028, "The combination of font and encoder is wrong"},
    {0x102B, "An invalid encoding name was specified"},
    {0x102C, "The length of the encryption key is invalid"},
    {0x102D, "An invalid font handle was set, or the font format is unsupported"},
    {0x102E, kInternal},
    {0x102F, "A font with the specified name was not found"},
    {0x1030, "Unsupported image format"},
    {0x1031, "Unsupported image format"},
    {0x1032, "Cannot read a PostScript name from an AFM file"},
    {0x1033, "An invalid object was set"},
    {0x1034, kInternal},
    {0x1035, "HPDF_Image_SetColorMask() was invoked on an image that has a mask image"},
    {0x1036, "An invalid outline handle was specified"},
    {0x1037, "An invalid page handle was specified"},
    {0x1038, "An invalid pages handle was specified"},
    {0x1039, "An invalid value was set"},
    {0x103B, "Invalid PNG image format"},
    {0x103C, kInternal},
    {0x103D, "The file name entry for delayed loading is missing"},
    {0x103F, "Invalid TTC file format"},
    {0x1040, "The index parameter exceeds the number of included fonts"},
    {0x1041, "Cannot read width data from an AFM file"},
    {0x1042, kInternal},
    {0x1043, "An error was returned from the PNG library while loading an image"},
    {0x1044, kInternal},
    {0x1045, kInternal},
    {0x1048, kInternal},
    {0x1049, kInternal},
    {0x104A, kInternal},
    {0x104B, kInternal},
    {0x104C, "There are no graphics states to be restored"},
    {0x104D, kInternal},
    {0x104E, "The current font is not set"},
    {0x104F, "An invalid font handle was specified"},
    {0x1050, "An invalid font size was set"},
    {0x1051, "The function is invalid in the current graphics mode"},
    {0x1052, kInternal},
    {0x1053, "The specified value is not a multiple of 90"},
    {0x1054, "An invalid page size was set"},
    {0x1055, "An invalid image handle was set"},
    {0x1056, "The specified value is out of range"},
    {0x1057, "The specified value is out of range"},
    {0x1058, "An unexpected EOF marker was detected"},
    {0x1059, kInternal},
    {0x105B, "The length of the specified text is too long"},
    {0x105C, "The execution of a function was skipped because of other errors"},
    {0x105D, "This font cannot be embedded (restricted by license)"},
    {0x105E, "Unsupported TrueType format (cannot find a Unicode cmap)"},
    {0x105F, "Unsupported TrueType format"},
    {0x1060, "Unsupported TrueType format (cannot find a necessary table)"},
    {0x1061, kInternal},
    {0x1062, "The library is not configured to use the PNG library"},
    {0x1063, "Unsupported JPEG format"},
    {0x1064, "Failed to parse a PFB file"},
    {0x1065, kInternal},
    {0x1066, "An error occurred while executing a function of zlib"},
    {0x1067, "An invalid page index was specified"},
    {0x1068, "An invalid URI was set"},
    {0x1069, "An invalid page layout was set"},
    {0x1070, "An invalid page mode was set"},
    {0x1071, "An invalid page number style was set"},
    {0x1072, "An invalid icon was set"},
    {0x1073, "An invalid border style was set"},
    {0x1074, "An invalid page direction was set"},
    {0x1075, "An invalid font handle was specified"},
    {0x1076, "There is not enough space for the text"},
};

} // namespace

// m_what is made from m_strMessage, so the class must go on declaring m_strMessage first: members
// are initialised in the order of their declaration, not of this list. For 0x1015 (4117) both hold
// "Memory allocation failed".
CPDFException::CPDFException(bool autoDelete, unsigned long errorNo, unsigned long detailNo, void* userData)
    : m_bAutoDelete(autoDelete),
      m_nErrorNo(errorNo),
      m_nDetailNo(detailNo),
      m_pUserData(userData),
      m_strMessage(MessageOf(errorNo)),
      m_what(m_strMessage.toUtf8()) {}

// The user data is not freed: the exception keeps the pointer as it was given, and the object
// behind it stays with its owner.
CPDFException::~CPDFException() = default;

// The pointer leads into m_what and is good while this exception lives. The conversion was done in
// the constructor, so nothing is allocated here that could fail inside a noexcept function.
const char* CPDFException::what() const noexcept {
    return m_what.constData();
}

QString CPDFException::MessageOf(unsigned long errorNo) {
    if (errorNo == 0)
        return QStringLiteral("No error");
    // A search through the rows and not an index, because the numbers have gaps: 0x1005 is
    // followed by 0x1007.
    for (const ErrorText& e : kErrors)
        if (e.number == errorNo)
            return QString::fromLatin1(e.text);
    // Also reached by a number inside the writer's range that has no row, such as 0x1006.
    return QStringLiteral("Unknown error occured, please report");
}

bool CPDFException::GetErrorMessage(char* buffer, unsigned int size, unsigned int* helpContext) {
    // A size of 0 must be turned away before the subtraction below: size is unsigned, and 0 - 1
    // would wrap to a huge length.
    if (!buffer || size == 0)
        return false;
    // m_nErrorNo is a public field, so the text is looked up afresh and replaces whatever
    // m_strMessage held. what() does not follow: it keeps the text of the construction.
    m_strMessage = MessageOf(m_nErrorNo);
    if (helpContext)
        *helpContext = 0;
    // Latin-1 has one byte for each character, so the cut below cannot split a character.
    const QByteArray text = m_strMessage.toLatin1();
    // One byte is kept for the terminator. "No error" has 8 characters: a size of 9 takes it
    // whole, a size of 5 leaves "No e" and the terminator at index 4.
    const size_t length = std::min<size_t>(static_cast<size_t>(text.size()), size - 1);
    std::memcpy(buffer, text.constData(), length);
    buffer[length] = '\0';
    // A shortened text counts as success too; the caller is not told of the cut.
    return true;
}

// Does not return to the writer: the exception leaves through the library call that met the error,
// and control goes on in the nearest matching catch, not after that call.
void PdfErrorHandler(unsigned long errorNo, unsigned long detailNo, void* userData) {
    throw CPDFException(true, errorNo, detailNo, userData);
}
