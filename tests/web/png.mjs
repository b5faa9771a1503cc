// Reads the PNG pictures of the headless runner: 8-bit RGB or RGBA, or a palette of 1 to 8
// bits a pixel, not interlaced.
import { inflateSync } from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, rgb } with rgb holding width * height RGB triples row by row.
export function decodePng(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((value, i) => bytes[i] === value)) throw new Error('not a PNG file');
  let width = 0;
  let height = 0;
  let channels = 0;
  let depth = 8;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [bitDepth, colourType, , , interlace] = body.subarray(8, 13);
      depth = bitDepth;
      const rgbLayout = depth === 8 && (colourType === 2 || colourType === 6);
      const paletteLayout = colourType === 3 && [1, 2, 4, 8].includes(depth);
      if (interlace !== 0 || !(rgbLayout || paletteLayout)) throw new Error('unsupported PNG layout');
      channels = colourType === 2 ? 3 : colourType === 6 ? 4 : 1;
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = Math.ceil((width * channels * depth) / 8);
  // The filters work on whole bytes, a pixel of fewer than 8 bits counting as one.
  const unit = Math.max(1, (channels * depth) / 8);
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const left = i >= unit ? out[i - unit] : 0;
      const upLeft = i >= unit ? up[i - unit] : 0;
      const predictor = [0, left, up[i], (left + up[i]) >> 1, paeth(left, up[i], upLeft)][filter];
      if (predictor === undefined) throw new Error('bad PNG filter');
      out[i] = (line[i] + predictor) & 255;
    }
  }
  if (channels === 1) {
    if (!palette) throw new Error('palette PNG without a palette');
    const rgb = Buffer.alloc(width * height * 3);
    const perByte = 8 / depth;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const byte = pixels[y * stride + Math.floor(x / perByte)];
        const shift = 8 - depth * ((x % perByte) + 1);
        const index = (byte >> shift) & ((1 << depth) - 1);
        if (index * 3 + 2 >= palette.length) throw new Error('PNG colour beyond its palette');
        palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
      }
    }
    return { width, height, rgb };
  }
  if (channels === 3) return { width, height, rgb: pixels };
  const rgb = Buffer.alloc(width * height * 3);
  for (let p = 0; p < width * height; ++p) pixels.copy(rgb, p * 3, p * 4, p * 4 + 3);
  return { width, height, rgb };
}
