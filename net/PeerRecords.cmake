# The bytes of the peer records: builders, parsers and the codec of game events. No Qt, so that
# the tests of every layer can show what the peer would be sent.
add_library(quendric_peer_records STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PeerRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeerRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeerRecordParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeerRecordCodec.cpp
)
target_link_libraries(quendric_peer_records PUBLIC quendric_core)
