// Inflates a zlib stream (RFC 1950 around RFC 1951's deflate) into a Uint8Array: how the
// page unpacks its program in a browser without DecompressionStream. Throws on a stream
// that is cut short or malformed; the checksum is not checked.
function inflate(data) {
  const lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258];
  const lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
    13, 13];
  const codeLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  const fail = why => { throw new Error('inflate: ' + why); };

  if (data.length < 2 || (data[0] & 15) !== 8 || ((data[0] << 8) | data[1]) % 31 !== 0 || (data[1] & 32)) {
    fail('not a zlib stream');
  }
  let position = 2;
  let bitBuffer = 0;
  let bitCount = 0;
  let out = new Uint8Array(Math.max(1024, data.length * 4));
  let size = 0;

  function bits(count) {
    while (bitCount < count) {
      if (position >= data.length) fail('the stream ends early');
      bitBuffer |= data[position++] << bitCount;
      bitCount += 8;
    }
    const value = bitBuffer & ((1 << count) - 1);
    bitBuffer >>>= count;
    bitCount -= count;
    return value;
  }
  function room(count) {
    if (size + count <= out.length) return;
    const larger = new Uint8Array(Math.max(out.length * 2, size + count));
    larger.set(out.subarray(0, size));
    out = larger;
  }
  // A canonical Huffman code: how many codes each length has, and the symbols in code order.
  function huffman(lengths) {
    const counts = new Uint16Array(16);
    const offsets = new Uint16Array(16);
    const symbols = new Uint16Array(lengths.length);
    for (const length of lengths) counts[length] += 1;
    counts[0] = 0;
    for (let length = 1; length < 16; ++length) offsets[length] = offsets[length - 1] + counts[length - 1];
    lengths.forEach((length, symbol) => { if (length) symbols[offsets[length]++] = symbol; });
    return { counts, symbols };
  }
  function decode(code) {
    let value = 0;
    let first = 0;
    let index = 0;
    for (let length = 1; length < 16; ++length) {
      value |= bits(1);
      const count = code.counts[length];
      if (value - first < count) return code.symbols[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    return fail('a code that is not in its table');
  }
  function codeLengths(count, lengthCode) {
    const lengths = [];
    while (lengths.length < count) {
      const symbol = decode(lengthCode);
      if (symbol < 16) {
        lengths.push(symbol);
        continue;
      }
      let repeat = 0;
      let value = 0;
      if (symbol === 16) {
        if (!lengths.length) fail('a repeat with nothing before it');
        value = lengths[lengths.length - 1];
        repeat = 3 + bits(2);
      } else if (symbol === 17) {
        repeat = 3 + bits(3);
      } else {
        repeat = 11 + bits(7);
      }
      if (lengths.length + repeat > count) fail('too many code lengths');
      for (let i = 0; i < repeat; ++i) lengths.push(value);
    }
    return lengths;
  }

  let fixed = null;
  for (let last = 0; !last;) {
    last = bits(1);
    const type = bits(2);
    if (type === 0) {
      // A stored block starts at the next byte.
      bitBuffer = 0;
      bitCount = 0;
      if (position + 4 > data.length) fail('the stream ends early');
      const length = data[position] | (data[position + 1] << 8);
      const check = data[position + 2] | (data[position + 3] << 8);
      if ((length ^ 0xffff) !== check) fail('a stored block of no sensible length');
      position += 4;
      if (position + length > data.length) fail('the stream ends early');
      room(length);
      out.set(data.subarray(position, position + length), size);
      size += length;
      position += length;
      continue;
    }
    let literals;
    let distances;
    if (type === 1) {
      if (!fixed) {
        const lengths = [];
        for (let symbol = 0; symbol < 288; ++symbol) lengths.push(symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8);
        fixed = { literals: huffman(lengths), distances: huffman(new Array(30).fill(5)) };
      }
      ({ literals, distances } = fixed);
    } else if (type === 2) {
      const literalCount = bits(5) + 257;
      const distanceCount = bits(5) + 1;
      const lengthCount = bits(4) + 4;
      const lengthLengths = new Array(19).fill(0);
      for (let i = 0; i < lengthCount; ++i) lengthLengths[codeLengthOrder[i]] = bits(3);
      const lengths = codeLengths(literalCount + distanceCount, huffman(lengthLengths));
      literals = huffman(lengths.slice(0, literalCount));
      distances = huffman(lengths.slice(literalCount));
    } else {
      fail('a block of an unknown type');
    }
    for (;;) {
      let symbol = decode(literals);
      if (symbol < 256) {
        room(1);
        out[size++] = symbol;
        continue;
      }
      if (symbol === 256) break;
      symbol -= 257;
      if (symbol >= 29) fail('a length that does not exist');
      const length = lengthBase[symbol] + bits(lengthExtra[symbol]);
      const code = decode(distances);
      if (code >= 30) fail('a distance that does not exist');
      const distance = distanceBase[code] + bits(distanceExtra[code]);
      if (distance > size) fail('a distance before the start');
      room(length);
      for (let i = 0; i < length; ++i, ++size) out[size] = out[size - distance];
    }
  }
  return out.subarray(0, size);
}
