/*
 * Holds the single table from run-time error numbers to their texts, builds PlatformError values
 * from it, and maps the errno of a failed file operation onto one of the file numbers in that
 * table. A number without a case here has an empty text.
 */
#include "platform/files/ErrorNumbers.h"

#include <cerrno>

namespace files {

// The argument is qint64, so numbers beyond int range are accepted; like every number without a
// case they reach default and give an empty text.
QString errorDescription(qint64 number) {
    switch (number) {
    // Only the listed numbers have texts; gaps such as 4 or 8 give an empty string.
    case 3:
        return QStringLiteral("Return without GoSub");
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 10:
        return QStringLiteral("This array is fixed or temporarily locked");
    case 11:
        return QStringLiteral("Division by zero");
    case 13:
        return QStringLiteral("Type mismatch");
    case 14:
        return QStringLiteral("Out of string space");
    case 28:
        return QStringLiteral("Out of stack space");
    case 35:
        return QStringLiteral("Sub or Function not defined");
    case 48:
        return QStringLiteral("Error in loading DLL");
    case 49:
        return QStringLiteral("Bad DLL calling convention");
    case 51:
        return QStringLiteral("Internal error");
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found");
    case 54:
        return QStringLiteral("Bad file mode");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 58:
        return QStringLiteral("File already exists");
    case 59:
        return QStringLiteral("Bad record length");
    case 61:
        return QStringLiteral("Disk full");
    case 62:
        return QStringLiteral("Input past end of file");
    case 63:
        return QStringLiteral("Bad record number");
    case 67:
        return QStringLiteral("Too many files");
    case 68:
        return QStringLiteral("Device unavailable");
    case 70:
        return QStringLiteral("Permission denied");
    case 71:
        return QStringLiteral("Disk not ready");
    case 74:
        return QStringLiteral("Can't rename with different drive");
    case 75:
        return QStringLiteral("Path/File access error");
    case 76:
        return QStringLiteral("Path not found");
    case 91:
        return QStringLiteral("Object variable or With block variable not set");
    case 92:
        return QStringLiteral("For loop not initialized");
    case 93:
        return QStringLiteral("Invalid pattern string");
    case 94:
        return QStringLiteral("Invalid use of Null");
    case 380:
        return QStringLiteral("Invalid property value");
    case 424:
        return QStringLiteral("Object required");
    case 429:
        return QStringLiteral("ActiveX component can't create object");
    case 438:
        return QStringLiteral("Object doesn't support this property or method");
    case 457:
        return QStringLiteral("This key is already associated with an element of this collection");
    case 481:
        return QStringLiteral("Invalid picture");
    case 482:
        return QStringLiteral("Printer error");
    case 3021:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                              "Requested operation requires a current record.");
    case 3265:
        return QStringLiteral("Item cannot be found in the collection corresponding to the "
                              "requested name or ordinal.");
    default:
        return {};
    }
}

// For example runtimeError(61) carries number 61 with the text "Disk full"; an unknown number
// keeps its number with an empty text.
PlatformError runtimeError(qint64 number) {
    return PlatformError(number, errorDescription(number));
}

// Several errnos share one number: ENOTDIR, where a part of the path is a file, reports 76 just
// like a missing folder.
int fileErrorNumber(int systemError) {
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return 76;
    case ENOSPC:
    // A full disk and an exhausted quota both give 61.
    case EDQUOT:
        return 61;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // a folder where the file goes
    // Listed among the access errors, so a fifo, device or socket in the file's place reports 75,
    // as a folder there does.
    case kNotRegularFile:
    // A loop of links or an overlong name is a path that cannot name a file, so it counts as an
    // access error instead of a missing path.
    case ELOOP:
    case ENAMETOOLONG:
        return 75;
    case EMFILE:
    // The process's and the system's open-file limits both give 67.
    case ENFILE:
        return 67;
    // Any errno not listed, 0 included, gives 57.
    default:
        return 57;
    }
}

} // namespace files
