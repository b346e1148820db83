-- Published releases of the Android apps, their patches and the stored bytes of both. Sizes
-- and hashes are taken from the bytes when the manifest is asked.
CREATE TABLE update_files (
  name TEXT PRIMARY KEY,
  bytes BLOB NOT NULL
);

CREATE TABLE update_releases (
  id INTEGER PRIMARY KEY,
  package_name TEXT NOT NULL,
  version_code INTEGER NOT NULL,
  version_name TEXT NOT NULL,
  readiness TEXT NOT NULL CHECK (readiness IN ('stable', 'rc', 'beta', 'alpha')),
  file_name TEXT NOT NULL REFERENCES update_files(name),
  signer_sha256 TEXT NOT NULL,
  min_sdk INTEGER,
  UNIQUE (package_name, version_code)
);

-- A bsdiff40 patch from one installed version to a release.
CREATE TABLE update_patches (
  release_id INTEGER NOT NULL REFERENCES update_releases(id),
  source_version_code INTEGER NOT NULL,
  source_sha256 TEXT NOT NULL,
  file_name TEXT NOT NULL REFERENCES update_files(name),
  PRIMARY KEY (release_id, source_version_code)
);
