/*
 * Answers whether two collision shapes overlap and passes the result to Bullet as a manifold with
 * one point or none. TriggerOverlapHandles must have accepted the pair first, because the later
 * tests cast shapes by type without checking again. ShapesOverlap then pairs the leaves of both
 * shapes through AnyLeaf, and LeavesOverlap picks the test for each pair; the first overlap ends
 * the search.
 */
#include "engine/physics/TriggerOverlap.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsMesh(const btCollisionShape& s) { return s.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE; }

// One unsupported leaf rejects the whole compound. An empty compound passes, but has no leaf that
// could overlap anything.
bool Handled(const btCollisionShape& s) {
  if (s.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(s);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      if (!Handled(*compound.getChildShape(i))) return false;
    return true;
  }
  const int type = s.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || IsMesh(s);
}

// Calls `f(leaf, pose)` for every non-compound shape until it returns true.
template <class F>
bool AnyLeaf(const btCollisionShape& s, const btTransform& pose, F&& f) {
  if (!s.isCompound()) return f(s, pose);
  const auto& compound = static_cast<const btCompoundShape&>(s);
  // Child transforms are relative to their parent, so poses multiply on the way down: an unrotated
  // parent at x = 10 with a child at x = 2 puts the leaf at 12.
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (AnyLeaf(*compound.getChildShape(i), pose * compound.getChildTransform(i), f)) return true;
  return false;
}

btVector3 HalfExtents(const btCollisionShape& box) { return static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin(); }
btScalar Radius(const btCollisionShape& sphere) { return static_cast<const btSphereShape&>(sphere).getRadius(); }

// Separating axes of two boxes: three faces of each and the nine edge pairs.
bool BoxesOverlap(const btVector3& a, const btTransform& poseA, const btVector3& b, const btTransform& poseB) {
  // Everything is worked out in A's frame: r[i][j] is the cosine between A's axis i and B's axis
  // j, and t is B's centre.
  const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());
  const btVector3 t = poseA.invXform(poseB.getOrigin());
  btMatrix3x3 absR;
  // A little slack keeps near-parallel edges from producing a null axis that separates everything.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
  // A's face axes. Two aligned boxes with half extents of 1 and centres 2.5 apart are separated,
  // since 2.5 exceeds 1 + 1; at a distance of 2 they touch, which counts as overlap.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > a[i] + b.dot(absR[i])) return false;
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(d) > ra + b[j]) return false;
  }
  // The axis is A's edge i crossed with B's edge j. It is perpendicular to both edges, so only the
  // other two extents of each box contribute to its reach.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const btScalar rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxMeetsSphere(const btVector3& half, const btTransform& box, const btVector3& center, btScalar radius) {
  const btVector3 p = box.invXform(center);
  btVector3 nearest = p;
  // Clamping the centre to the box gives the box's nearest point. With a half extent of 1, a
  // centre at x = 3 and a radius of 2, that point is x = 1 and 4 <= 4 counts as touching. A centre
  // inside the box is its own nearest point, at distance 0.
  nearest.setMax(-half);
  nearest.setMin(half);
  return (p - nearest).length2() <= radius * radius;
}

// A triangle given in the frame of a box centred on the origin: the box's faces, the
// triangle's plane and the nine edge cross products.
bool TriangleMeetsBox(const btVector3 v[3], const btVector3& half) {
  for (int i = 0; i < 3; ++i) {
    if (std::min({v[0][i], v[1][i], v[2][i]}) > half[i]) return false;
    if (std::max({v[0][i], v[1][i], v[2][i]}) < -half[i]) return false;
  }
  const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  // The axis needs no normalising, as both sides of the comparison scale with its length. A null
  // axis gives 0 > 0 and so never separates, which covers edges parallel to a box axis and
  // degenerate triangles.
  const auto separates = [&](const btVector3& axis) {
    const btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    const btScalar r = half.dot(axis.absolute());
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
  };
  if (separates(edges[0].cross(edges[1]))) return false;
  const btVector3 units[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
  for (const btVector3& e : edges)
    for (const btVector3& u : units)
      if (separates(u.cross(e))) return false;
  return true;
}

// Rules out the corners and edges in turn before settling on the interior. For a = (0,0,0), b =
// (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 = 4, d3 = -12 and vc = -128, so edge ab is chosen at 4
// / 16 of its length: (1,0,0).
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar sum = va + vb + vc;
  if (!(sum > 0)) return a;  // a degenerate triangle: its corners were tested above
  return a + ab * (vb / sum) + ac * (vc / sum);
}

// The triangles of a mesh near a box or sphere (given in the mesh's frame), until one touches it.
struct MeshProbe : btTriangleCallback {
  // Selects which fields count: center and radius for a sphere, pose and half for a box.
  bool sphere = false;
  btTransform pose;  // the box's frame
  btVector3 half;
  btVector3 center;
  btScalar radius = 0;
  bool found = false;
  void processTriangle(btVector3* triangle, int, int) override {
    // The callback cannot stop Bullet's walk, so the remaining triangles are skipped here once one
    // has touched.
    if (found) return;
    if (sphere) {
      found = (NearestOnTriangle(center, triangle[0], triangle[1], triangle[2]) - center).length2() <= radius * radius;
      return;
    }
    const btVector3 local[3] = {pose.invXform(triangle[0]), pose.invXform(triangle[1]), pose.invXform(triangle[2])};
    found = TriangleMeetsBox(local, half);
  }
};

bool ConvexMeetsMesh(const btCollisionShape& convex, const btTransform& poseC, const btCollisionShape& mesh,
                     const btTransform& poseM) {
  // The triangles are stored in the mesh's frame, so the probe is moved there once rather than
  // every triangle into the world.
  const btTransform local = poseM.inverseTimes(poseC);
  // Bullet fattens a mesh's triangles by its margin; grow the probe by as much instead.
  const btScalar margin = mesh.getMargin();
  MeshProbe probe;
  probe.sphere = convex.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  if (probe.sphere) {
    probe.center = local.getOrigin();
    probe.radius = Radius(convex) + margin;
  } else {
    probe.pose = local;
    probe.half = HalfExtents(convex) + btVector3(margin, margin, margin);
  }
  btVector3 min, max;
  convex.getAabb(local, min, max);
  const btVector3 grow(margin, margin, margin);
  // The bounds grow with the probe; otherwise triangles within reach only through the margin would
  // not be visited.
  min -= grow;
  max += grow;
  // The broadphase keeps a moving body's box stretched ahead of it: many pairs it reports lie apart.
  const auto& triangles = static_cast<const btTriangleMeshShape&>(mesh);
  if (!TestAabbAgainstAabb2(min, max, triangles.getLocalAabbMin(), triangles.getLocalAabbMax())) return false;
  triangles.processAllTriangles(&probe, min, max);
  return probe.found;
}

bool LeavesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
  // The mesh goes last, so the sides swap here. Two meshes cannot meet in this function once
  // TriggerOverlapHandles has approved the pair.
  if (IsMesh(a)) return ConvexMeetsMesh(b, poseB, a, poseA);
  if (IsMesh(b)) return ConvexMeetsMesh(a, poseA, b, poseB);
  const bool sphereA = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const bool sphereB = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  if (sphereA && sphereB) {
    const btScalar reach = Radius(a) + Radius(b);
    return (poseA.getOrigin() - poseB.getOrigin()).length2() <= reach * reach;
  }
  if (sphereA) return BoxMeetsSphere(HalfExtents(b), poseB, poseA.getOrigin(), Radius(a));
  if (sphereB) return BoxMeetsSphere(HalfExtents(a), poseA, poseB.getOrigin(), Radius(b));
  return BoxesOverlap(HalfExtents(a), poseA, HalfExtents(b), poseB);
}

btCollisionAlgorithmConstructionInfo ConstructionInfo(btDispatcher& dispatcher) {
  btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
  info.m_manifold = nullptr;  // Bullet's constructor leaves it unset
  return info;
}

}  // namespace

bool ShapeHoldsMesh(const btCollisionShape& s) {
  if (!s.isCompound()) return IsMesh(s);
  const auto& compound = static_cast<const btCompoundShape&>(s);
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (ShapeHoldsMesh(*compound.getChildShape(i))) return true;
  return false;
}

// There is no mesh against mesh test: ConvexMeetsMesh would read the second mesh as a box.
bool TriggerOverlapHandles(const btCollisionShape& a, const btCollisionShape& b) {
  return Handled(a) && Handled(b) && !(ShapeHoldsMesh(a) && ShapeHoldsMesh(b));
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
  return AnyLeaf(a, poseA, [&](const btCollisionShape& leafA, const btTransform& leafPoseA) {
    return AnyLeaf(b, poseB, [&](const btCollisionShape& leafB, const btTransform& leafPoseB) {
      return LeavesOverlap(leafA, leafPoseA, leafB, leafPoseB);
    });
  });
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(btDispatcher& dispatcher, const btCollisionObject* a,
                                                 const btCollisionObject* b)
    : btCollisionAlgorithm(ConstructionInfo(dispatcher)), _manifold(dispatcher.getNewManifold(a, b)) {}

// The manifold is taken from the dispatcher for the lifetime of the algorithm and has to be handed
// back to it.
TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() { m_dispatcher->releaseManifold(_manifold); }

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                               const btDispatcherInfo&, btManifoldResult*) {
  // Clearing first keeps the count at one point at most, and leaves none once the pair has come
  // apart.
  _manifold->clearManifold();
  const btTransform& poseA = a->getWorldTransform();
  const btTransform& poseB = b->getWorldTransform();
  if (!ShapesOverlap(*a->getCollisionShape(), poseA, *b->getCollisionShape(), poseB)) return;
  // The midpoint of the two origins merely stands for the overlap; it is no real contact position,
  // and the upward normal and zero distance are equally nominal. Unrotated objects at x = 0 and x
  // = 4 give 2, which is 2 in A's frame and -2 in B's.
  const btVector3 middle = (poseA.getOrigin() + poseB.getOrigin()) * btScalar(0.5);
  btManifoldPoint point(poseA.invXform(middle), poseB.invXform(middle), btVector3(0, 1, 0), 0);
  // The constructor fills only the local points, so the world positions are set by hand.
  point.m_positionWorldOnA = point.m_positionWorldOnB = middle;
  _manifold->addManifoldPoint(point);
}

}  // namespace engine
