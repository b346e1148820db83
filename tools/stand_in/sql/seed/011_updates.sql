-- The trainer app (version 1.0.4, code 104, as built) has a stable 1.0.5 with a patch from 104
-- and a release candidate 1.1.0. The bytes stand in for packages: only tests fetch them.
INSERT INTO update_files (name, bytes) VALUES
  ('zem-trainer-105.apk', CAST('stand-in package of quillmere.app.trainer 1.0.5' AS BLOB)),
  ('zem-trainer-104-105.bsdiff', CAST('stand-in patch 104 to 105' AS BLOB)),
  ('zem-trainer-110.apk', CAST('stand-in package of quillmere.app.trainer 1.1.0' AS BLOB));

INSERT INTO update_releases (id, package_name, version_code, version_name, readiness, file_name, signer_sha256, min_sdk)
VALUES
  (1, 'quillmere.app.trainer', 105, '1.0.5', 'stable', 'zem-trainer-105.apk',
   '5d1f3a9c0e7b2d4f6a8c1e3b5d7f9a0c2e4b6d8f1a3c5e7b9d0f2a4c6e8b1d3f', 24),
  (2, 'quillmere.app.trainer', 110, '1.1.0', 'rc', 'zem-trainer-110.apk',
   '5d1f3a9c0e7b2d4f6a8c1e3b5d7f9a0c2e4b6d8f1a3c5e7b9d0f2a4c6e8b1d3f', 24);

INSERT INTO update_patches (release_id, source_version_code, source_sha256, file_name) VALUES
  (1, 104, '9b2e4d6f8a1c3e5b7d9f0a2c4e6b8d1f3a5c7e9b0d2f4a6c8e1b3d5f7a9c0e2b', 'zem-trainer-104-105.bsdiff');
