// The same conversion as go3dm, scripted with the npm package rhino3dm: reads
// one surface from a GO file, builds a NurbsSurface (parameter directions
// exchanged, first and last knots dropped, y and z exchanged, weights kept)
// and writes it as a 3DM archive.
// Usage: node rhino3dm-convert.js IN.g2 OUT.3dm [VERSION (default 3)]
'use strict';
const fs = require('fs');
const path = require('path');

const rhino3dmPath = process.env.RHINO3DM || path.join(__dirname, '..', 'tests', 'node_modules', 'rhino3dm');

// Every whitespace-separated number of the file, in order.
function parseNumbers(text) {
  const numbers = new Float64Array(Math.ceil(text.length / 2));
  let count = 0;
  let i = 0;
  const n = text.length;
  while (i < n) {
    while (i < n && text.charCodeAt(i) <= 32) i++;
    const start = i;
    while (i < n && text.charCodeAt(i) > 32) i++;
    if (i > start) numbers[count++] = Number(text.slice(start, i));
  }
  return numbers.subarray(0, count);
}

function readGoSurface(file) {
  const numbers = parseNumbers(fs.readFileSync(file, 'latin1'));
  let at = 0;
  const next = () => {
    if (at >= numbers.length) throw new Error(`${file}: the surface is cut short`);
    return numbers[at++];
  };
  if (next() !== 200) throw new Error(`${file}: not a spline surface`);
  at += 3;
  const dim = next();
  const rational = next() !== 0;
  const in1 = next(), ik1 = next();
  const et1 = numbers.subarray(at, at + in1 + ik1); at += in1 + ik1;
  const in2 = next(), ik2 = next();
  const et2 = numbers.subarray(at, at + in2 + ik2); at += in2 + ik2;
  const stride = dim + (rational ? 1 : 0);
  const coef = numbers.subarray(at, at + in1 * in2 * stride);
  if (dim !== 3 || coef.length !== in1 * in2 * stride) throw new Error(`${file}: not a complete surface in 3D`);
  return { rational, in1, ik1, et1, in2, ik2, et2, stride, coef };
}

function toNurbsSurface(rh, go) {
  const surface = rh.NurbsSurface.create(3, go.rational, go.ik2, go.ik1, go.in2, go.in1);
  const knots0 = surface.knotsU();
  for (let i = 0; i < go.in2 + go.ik2 - 2; i++) knots0.set(i, go.et2[i + 1]);
  const knots1 = surface.knotsV();
  for (let j = 0; j < go.in1 + go.ik1 - 2; j++) knots1.set(j, go.et1[j + 1]);
  const points = surface.points();
  const c = go.coef;
  for (let i = 0; i < go.in2; i++) {
    for (let j = 0; j < go.in1; j++) {
      const p = go.stride * (i * go.in1 + j);
      points.set(i, j, [c[p], c[p + 2], c[p + 1], go.rational ? c[p + 3] : 1]);
    }
  }
  return surface;
}

const [input, output, versionArg] = process.argv.slice(2);
if (!input || !output) {
  console.error('Usage: node rhino3dm-convert.js IN.g2 OUT.3dm [VERSION]');
  process.exit(1);
}
require(rhino3dmPath)().then((rh) => {
  const surface = toNurbsSurface(rh, readGoSurface(input));
  if (!surface.isValid) throw new Error(`${input}: the surface is not valid`);
  const doc = new rh.File3dm();
  doc.objects().add(surface, null);
  const options = new rh.File3dmWriteOptions();
  options.version = versionArg === undefined ? 3 : Number(versionArg);
  fs.writeFileSync(output, doc.toByteArrayOptions(options));
}).catch((e) => {
  console.error(`rhino3dm-convert: ${e.message}`);
  process.exit(1);
});
