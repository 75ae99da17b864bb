// Converts GO files with go3dm and reads the archives back with rhino3dm: the
// surface must evaluate to SISL's own evaluation of the GO surface, with the
// two parameter directions and the y and z axes exchanged.
// Usage: node conversion_readback.test.js GO3DM SISL_EVALUATE NODE_MODULES GO_FILE...
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [go3dm, sislEvaluate, nodeModules, ...goFiles] = process.argv.slice(2);
const versions = [2, 3, 4, 5];
const steps = 6;

function closeTo(actual, expected, scale) {
  return Math.abs(actual - expected) <= 1e-12 * scale;
}

require(path.join(nodeModules, 'rhino3dm'))().then((rhino) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'go3dm-readback-'));
  let failures = 0;
  try {
    for (const goFile of goFiles) {
      const expected = JSON.parse(execFileSync(sislEvaluate, [goFile, String(steps)]).toString()).points;
      const scale = Math.max(1, ...expected.map((p) => Math.max(Math.abs(p[2]), Math.abs(p[3]), Math.abs(p[4]))));
      for (const version of versions) {
        const name = `${path.basename(goFile)} v${version}`;
        try {
          const out = path.join(dir, `${path.basename(goFile)}-v${version}.3dm`);
          execFileSync(go3dm, [goFile, out, String(version)]);
          const doc = rhino.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(out)));
          assert.ok(doc, 'rhino3dm reads the archive');
          assert.strictEqual(doc.objects().count, 1);
          const object = doc.objects().get(0);
          assert.strictEqual(doc.layers().get(object.attributes().layerIndex).name, 'Default');
          const surface = object.geometry();
          assert.ok(surface.isValid, 'the surface is valid');
          for (const [s, t, x, y, z] of expected) {
            const p = surface.pointAt(t, s);
            assert.ok(closeTo(p[0], x, scale) && closeTo(p[1], z, scale) && closeTo(p[2], y, scale),
              `at (${t}, ${s}): rhino3dm ${p} SISL ${[x, z, y]}`);
          }
          console.log(`ok ${name}`);
        } catch (e) {
          failures++;
          console.log(`FAIL ${name}: ${e.message}`);
        }
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  process.exit(failures ? 1 : 0);
});
