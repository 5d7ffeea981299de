// Reading PNGs (the native player's screenshots and the browser's) into RGBA
// pixels with pngjs, and comparing two of them.

import { readFileSync } from 'node:fs';

let PNG = null;

// The pngjs module that tools/web installed beside the build (see testModules()).
export function usePngReader(pngjs) {
  PNG = pngjs.PNG;
}

// { width, height, rgba } of a PNG file or buffer; throws when it is not one.
export function decodePng(source, name = 'picture') {
  const data = typeof source === 'string' ? readFileSync(source) : source;
  try {
    const picture = PNG.sync.read(data);
    return { width: picture.width, height: picture.height, rgba: picture.data };
  } catch (error) {
    throw new Error(`${name} is not a readable PNG: ${error.message}`);
  }
}

// The share (0..1) of pixels where some colour channel differs by more than
// `tolerance`, and the largest difference seen; the pictures must be one size.
export function comparePictures(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`the pictures are ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let differing = 0, largest = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.rgba[i + c] - b.rgba[i + c]));
    if (worst > tolerance) differing++;
    largest = Math.max(largest, worst);
  }
  return { share: differing / (a.width * a.height), largest };
}
