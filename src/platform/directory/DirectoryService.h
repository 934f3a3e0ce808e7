#pragma once

#include "platform/directory/DirectoryContainer.h"
#include "platform/directory/DomainObject.h"

#include <QString>

// The directory service through the WinNT provider, over the simulated network: a domain of
// network.json's `domains`, its optional `accounts` (who may open it; without the list anyone
// may) and its `directory` entries. Failures throw PlatformError with ADSI's numbers and texts
// (AdsError.h); no text holds a password.
namespace directory {

inline constexpr qint32 ADS_SECURE_AUTHENTICATION = 1;

// The namespace object's OpenDSObject: opens "WinNT://<domain>" with a user name ("DOMAIN\user"
// or "user", taken in that domain) and password. An empty user is the workstation's own
// logon, accepted when the domain has no accounts list or lists the logon. A path of another
// provider fails with BadPathname, "WinNT://" alone or an object below a domain with
// NoInterface, an unknown domain with BadNetPath, one that cannot be reached with
// NoSuchDomain, refused credentials with LogonFailure (AccessDenied for the own logon).
DomainObject OpenDSObject(const QString& path, const QString& user, const QString& password,
                          qint32 flags);

// Binds "WinNT://<domain>" as a container under the workstation's own logon; fails as
// OpenDSObject does for an empty user.
DirectoryContainer GetObject(const QString& path);

} // namespace directory
