#pragma once

// Marks a hot function to be built twice, for processors with AVX2 and for
// the rest; the one that fits is chosen once at start-up. Integer code and
// float code without fused multiply-adds give the same results in both.
// The helpers such a function calls must be always inlined, so that they
// are built for its instruction set too. clang 14 cannot clone function
// templates, so its builds keep the one version.
#if defined(__clang__) || !defined(__x86_64__)
#define QX_AVX2_CLONES
#else
#define QX_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#endif

// The same with a third build for processors with AVX-512. That build may
// fuse multiply-adds, so it suits only code whose results fusing cannot
// change: integer code, and float sums of products that are exact.
#if defined(__clang__) || !defined(__x86_64__)
#define QX_AVX512_CLONES
#else
#define QX_AVX512_CLONES [[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#endif
