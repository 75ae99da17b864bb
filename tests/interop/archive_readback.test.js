// Reads the archives of write_interop_archives back with rhino3dm and checks
// that each holds exactly the surface that was written, on the layer "Default".
// Usage: node archive_readback.test.js NODE_MODULES DIR VERSION
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [nodeModules, dir, version] = process.argv.slice(2);

function listOf(knots) {
  const out = [];
  for (let k = 0; k < knots.count; k++) out.push(knots.get(k));
  return out;
}

require(path.resolve(nodeModules, 'rhino3dm'))().then((rhino) => {
  const expectations = fs.readdirSync(dir)
    .filter((f) => f.endsWith('.json'))
    .map((f) => JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8')))
    .filter((e) => String(e.version) === version);
  let failures = 0;
  for (const expected of expectations) {
    try {
      const doc = rhino.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(path.join(dir, expected.file))));
      assert.ok(doc, 'rhino3dm reads the archive');
      assert.strictEqual(doc.archiveVersion, expected.archiveVersion);
      assert.strictEqual(doc.layers().count, 1);
      assert.strictEqual(doc.layers().get(0).name, 'Default');
      assert.strictEqual(doc.objects().count, 1);
      const object = doc.objects().get(0);
      assert.strictEqual(object.attributes().layerIndex, 0);
      const surface = object.geometry();
      assert.ok(surface instanceof rhino.NurbsSurface, 'a NURBS surface');
      assert.ok(surface.isValid, 'the surface is valid');
      assert.strictEqual(surface.isRational, expected.rational);
      assert.deepStrictEqual([surface.orderU, surface.orderV], expected.orders);
      assert.deepStrictEqual([listOf(surface.knotsU()), listOf(surface.knotsV())], expected.knots);
      const points = surface.points();
      assert.deepStrictEqual([points.countU, points.countV], expected.counts);
      for (let u = 0; u < points.countU; u++)
        for (let v = 0; v < points.countV; v++)
          assert.deepStrictEqual(Array.from(points.get(u, v)), expected.points[u][v], `control point (${u}, ${v})`);
      console.log(`ok ${expected.file}`);
    } catch (e) {
      failures++;
      console.log(`FAIL ${expected.file}: ${e.message}`);
    }
  }
  if (expectations.length === 0) {
    console.log(`FAIL no archives of version ${version} in ${dir}`);
    failures++;
  }
  console.log(`${expectations.length - failures} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
});
