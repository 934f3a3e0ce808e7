#pragma once

#include <QString>

namespace simnet {

// The SV_TYPE_* flag of a browse type word ("SERVER_NT" or "SV_TYPE_SERVER_NT", any case);
// 0 for a word that is not one.
quint32 browseTypeFlag(const QString& word);

} // namespace simnet
