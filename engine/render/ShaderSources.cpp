#include "engine/render/ShaderSources.hpp"

namespace engine::shaders {

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uMode;  // 0 lit, 1 unlit, 2 billboard, 3 ribbon

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;

void main() {
  vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
  vec3 normal = normalize(uNormalMatrix * aNormal);
  vec2 uv = aUv;
  if (uMode == 2) {
    // aNormal: corner (x, y) and size (z); the centre sits in aPosition.
    world += (uCameraRight * aNormal.x + uCameraUp * aNormal.y) * aNormal.z;
    normal = normalize(uCameraPosition - world);
  } else if (uMode == 3) {
    // aNormal: the line's direction; aUv.y: signed half width.
    vec3 along = normalize(mat3(uModel) * aNormal + vec3(1e-6));
    vec3 side = cross(along, normalize(uCameraPosition - world));
    float len = length(side);
    side = len > 1e-5 ? side / len : vec3(0.0, 1.0, 0.0);
    world += side * aUv.y;
    uv = vec2(aUv.x, aUv.y > 0.0 ? 1.0 : 0.0);
    normal = normalize(uCameraPosition - world);
  }
  vWorld = world;
  vNormal = normal;
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);  // to linear (gamma 2)
  vUv = uv;
  vShadow = uShadowMatrix * vec4(world + normal * 0.05, 1.0);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;

uniform int uMode;
uniform vec4 uAlbedo;  // albedo times tint, linear
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uSoftParticle;

uniform vec3 uCameraPosition;
// Colours arrive linear (the renderer squares them once on the CPU).
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;

uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;

uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density

uniform int uLightCount;
uniform vec4 uLightPosition[8];  // xyz, w = range
uniform vec4 uLightColor[8];     // rgb * intensity, w = 1 for a spot
uniform vec4 uLightDirection[8]; // spot axis, w = cos(outer half angle)
uniform float uLightInner[8];    // cos(inner half angle)

out vec4 fragColor;

float sunShadow(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.002 * (1.0 - clamp(dot(n, uSunDirection), 0.0, 1.0));
  float z = p.z - bias;
  float o = uShadowTexel * 0.75;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z));
  s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), z));
  s += texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
  s *= 0.25;
  // Fade out towards the edge of the shadowed area so its border never shows.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, mix(1.0, s, uShadowStrength), fade);
}

vec3 localLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float dist = length(toLight);
    float range = uLightPosition[i].w;
    if (dist >= range) continue;
    vec3 l = toLight / max(dist, 1e-4);
    float k = 1.0 - dist / range;
    float atten = k * k;
    if (uLightColor[i].w > 0.5) {
      float c = dot(-l, uLightDirection[i].xyz);
      atten *= smoothstep(uLightDirection[i].w, uLightInner[i], c);
    }
    sum += uLightColor[i].rgb * atten * max(dot(n, l), 0.0);
  }
  return sum;
}

void main() {
  vec4 base = uAlbedo * vColor;
  if (uHasTexture == 1) {
    base *= texture(uTexture, vUv);
  } else if (uMode == 2 && uSoftParticle == 1) {
    float r = length(vUv * 2.0 - 1.0);
    base.a *= clamp(1.0 - r, 0.0, 1.0) * 1.6;
  }
  vec3 albedo = base.rgb;
  vec3 color;
  if (uMode == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uSunDirection), 0.0);
    float shadow = sunShadow(n);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color = albedo * (ambient + uSunColor * diffuse * shadow + localLights(n));
    if (uSmoothness > 0.0) {
      vec3 v = normalize(uCameraPosition - vWorld);
      vec3 h = normalize(uSunDirection + v);
      float gloss = exp2(2.0 + uSmoothness * 8.0);
      color += uSunColor * pow(max(dot(n, h), 0.0), gloss) * uSmoothness * shadow * 0.5;
    }
  } else {
    color = albedo;
  }
  color += uEmission;

  if (uFogMode != 0) {
    float d = length(vWorld - uCameraPosition);
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * d);
    else f = exp(-pow(uFogParams.z * d, 2.0));
    color = mix(uFogColor, color, f);
  }
  // Back to display values; gamma 2 keeps this a square root, cheap on software GL.
  fragColor = vec4(sqrt(max(color, vec3(0.0))), base.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSize;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float y = dir.y;
  vec3 color = y >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(clamp(y, 0.0, 1.0)))
                        : mix(uSkyHorizon, uSkyGround, clamp(-y * 6.0, 0.0, 1.0));
  float sun = max(dot(dir, uSunDirection), 0.0);
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
  float disc = smoothstep(1.0 - 0.0006 * uSunSize, 1.0 - 0.0002 * uSunSize, sun);
  color += uSunColor * (disc * 0.9 + s8 * s4 * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders
