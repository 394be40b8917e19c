#pragma once
// Connects the profile's change hooks to its server mirroring: every change requests the delayed
// whole-profile upload, and a profile made from server data uploads all its values once.

namespace zunbo {

/// Installs the hooks (idempotent); the login does it before it creates the profile.
void InstallZunboUserServerSync();
/// Forgets every upload in flight (the login state was reset and its profile is gone).
void ForgetZunboUserUploads();

}  // namespace zunbo
